// The input tab bar over the table of calculators, with the real forms and a stand-in
// result tab bar: the tab rows, the jumps to the result side, the message window, and
// what the calculate action reads, refuses and hands on.
#include "forms/tab_a.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "forms/form_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/calculator_events.h"
#include "components/calculator_state.h"
#include "components/calculator_table.h"
#include "components/combo_box.h"
#include "components/control_pictures.h"
#include "components/message_window.h"
#include "components/out_data.h"
#include "components/panel_registry.h"
#include "components/result_tabs.h"
#include "components/stage_layers.h"
#include "components/tab_button.h"
#include "components/text_input.h"
#include "components/this_month.h"
#include "dispatch/examination.h"
#include "engine/request_checks.h"
#include "engine/calculations.h"
#include "engine/counter.h"
#include "engine/number_format.h"
#include "events/event_broadcaster.h"
#include "forms/area_price_form.h"
#include "forms/form_parts.h"
#include "forms/loan_form.h"
#include "forms/loan_total_form.h"
#include "forms/sf.h"
#include "components/drop_down_list.h"
#include "forms/date_table.h"
#include "forms/month_field.h"
#include "forms/tqhk.h"
#include "forms/zh.h"
#include "stage/calculators.h"
#include "support/recording_panel.h"
#include "surface/stage.h"
#include "surface/text_field.h"

namespace {

using vnl::components::tabA;

// The result tab bar as the input side sees it: every call, in order.
class RecordingResultTabs : public surface::DisplayObject, public vnl::ResultTabs {
public:
    void setSelect(int val) override { calls.push_back("setSelect(" + std::to_string(val) + ")"); }
    void prepareFor(int calculator) override { calls.push_back("prepareFor(" + std::to_string(calculator) + ")"); }
    std::vector<std::string> calls;
};

using uitest::ComboPair;
using uitest::LoanPair;
using uitest::RecordingPanel;

// What the prepayment panel receives for a request of the form.
vnl::keys::PrepaymentResult figures(const classes::PrepayRequest& request) {
    return classes::calculatePrepaymentFigures(request).result();
}

// Chooses the item of `box` whose number is `data`.
void choose(vnl::components::comboBox& box, double data) {
    const auto& items = box.dataProvider();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].data == data) return box.selectedIdx(static_cast<int>(i));
    ADD_FAILURE() << "no item " << data;
}

class InputTabs : public testing::Test {
protected:
    void SetUp() override {
        auto& registry = session().registry;
        session().state.f = false;  // the result panel is open: requests calculate at once
        session().ff = 1;
        auto* root = stage.root();
        root->createChild("win", vnl::StageLayers::kWinDepth);
        panel = root->createChild("panelA", 1);
        forms = panel->createChild("container_mc", 30);
        sumbit = panel->createChild("sumbit", 40);
        sumbit->setPosition(102, 391);
        vnl::components::drawHitArea(*sumbit, 80, 24);
        bar = panel->createChild<tabA>("tab1", 20, *forms, *sumbit, vnl::calculators());
        resultTabs = root->createChild<RecordingResultTabs>("tabB", 2);
        registry.set(vnl::keys::tabB, resultTabs);
        registry.set(vnl::keys::syOut, syOut = root->createChild<RecordingPanel<LoanPair>>("syOut", 3));
        registry.set(vnl::keys::zhOut, zhOut = root->createChild<RecordingPanel<ComboPair>>("zhOut", 4));
        registry.set(vnl::keys::sfOut, sfOut = root->createChild<RecordingPanel<classes::Taxes>>("sfOut", 5));
        registry.set(vnl::keys::tqOut, tqOut = root->createChild<RecordingPanel<vnl::keys::PrepaymentResult>>("tqOut", 6));
        session().events.addEventListener<vnl::events::HanleError>(errorListener_);
        stage.runLoadSteps();
    }
    vnl::Session& session() { return vnl::Session::of(stage); }

    // The form the bar shows now, as a T.
    template <class T>
    T& shown() {
        auto* form = dynamic_cast<T*>(forms->childAt(1));
        if (!form) throw std::runtime_error("another form is shown");
        return *form;
    }
    // The sub-form of the single-loan form shown now.
    template <class T>
    T& subForm() {
        auto* sub = dynamic_cast<T*>(shown<vnl::forms::LoanForm>().subForm());
        if (!sub) throw std::runtime_error("another sub-form is shown");
        return *sub;
    }

    void click(QPointF p) {
        stage.pointerMove(p);
        stage.tick();
        stage.pointerPress(p);
        stage.pointerRelease(p);
    }
    void clickTab(int n) { click(bar->tab(n)->jb()->localToGlobal({10, 10})); }
    void calculate() { click(sumbit->localToGlobal({10, 10})); }
    void forget() {
        dismissMessage();
        errors.clear();
        resultTabs->calls.clear();
    }

    // Closes the message window, whose modal area would take every later click.
    void dismissMessage() {
        stage.runLoadSteps();
        if (auto* w = dynamic_cast<vnl::components::window*>(
                vnl::StageLayers::win(stage)->childAt(vnl::components::window::kDepth)))
            w->destory();
    }

    std::string shownMessage() const {
        auto* w = dynamic_cast<vnl::components::window*>(
            vnl::StageLayers::win(const_cast<surface::Stage&>(stage))->childAt(vnl::components::window::kDepth));
        if (!w) return "";
        for (surface::DisplayObject* child : w->children())
            if (auto* text = dynamic_cast<surface::TextField*>(child); text && text->text() != "提示")
                if (!text->text().isEmpty() && text->text() != "确定") return text->text().toStdString();
        return "?";
    }

    surface::Stage stage;
    surface::DisplayObject* panel = nullptr;
    surface::DisplayObject* forms = nullptr;
    surface::DisplayObject* sumbit = nullptr;
    tabA* bar = nullptr;
    RecordingResultTabs* resultTabs = nullptr;
    RecordingPanel<LoanPair>* syOut = nullptr;
    RecordingPanel<ComboPair>* zhOut = nullptr;
    RecordingPanel<classes::Taxes>* sfOut = nullptr;
    RecordingPanel<vnl::keys::PrepaymentResult>* tqOut = nullptr;
    std::vector<std::string> errors;

private:
    vnl::TypedListener<vnl::events::HanleError> errorListener_{
        [this](const vnl::events::HanleError& e) { errors.push_back(e.t); }};
};

TEST_F(InputTabs, TheSelectedRowStandsInFrontAndTheSelectedTabIgnoresClicks) {
    EXPECT_EQ(bar->idx(), 1);
    EXPECT_EQ(bar->tab(1)->look(), 2);
    EXPECT_EQ(bar->tab(1)->jb(), nullptr);
    for (int n : {1, 2, 3}) EXPECT_EQ(bar->tab(n)->y(), 21.5) << n;
    for (int n : {4, 5}) EXPECT_EQ(bar->tab(n)->y(), 0) << n;

    clickTab(4);
    EXPECT_EQ(bar->idx(), 4);
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(bar->tab(n)->y(), 0) << n;
        EXPECT_LT(bar->tab(n)->depth(), 0) << n;
    }
    for (int n : {4, 5}) {
        EXPECT_EQ(bar->tab(n)->y(), 21.5) << n;
        EXPECT_GT(bar->tab(n)->depth(), 200) << n;
    }
    EXPECT_EQ(bar->block()->x(), 1);
    EXPECT_EQ(bar->block()->y(), 42);
    EXPECT_DOUBLE_EQ(bar->block()->width(), 129);
    EXPECT_EQ(bar->tab(4)->jb(), nullptr);
    EXPECT_NE(bar->tab(1)->jb(), nullptr);

    clickTab(2);
    EXPECT_EQ(bar->block()->x(), 89.5);
    EXPECT_DOUBLE_EQ(bar->block()->width(), 85);
}

// A calculator that exists only here: how much income a loan needs. Its form, request,
// rule, engine call and result panel are its own; the bar learns of it from its row.
struct IncomeRequest {
    double income;
};
struct IncomeForm : surface::DisplayObject {
    IncomeForm() : field(createChild<vnl::components::textInput>("t1", 1)) {}
    IncomeRequest request() const { return {vnl::forms::fieldNumber(*field)}; }
    vnl::components::textInput* field;
};
constexpr vnl::PanelKey<vnl::OutData<double>> kIncomeOut{"incomeOut"};

std::optional<classes::Refusal> refuseIncome(const IncomeRequest& r) {
    if (r.income > 0) return std::nullopt;
    return classes::Refusal{classes::kIncompleteMessage};
}
void calIncome(vnl::Session& session, const IncomeRequest& r) {
    classes::examination::handOver(session, kIncomeOut, r.income * 12);
}

TEST_F(InputTabs, ASixthCalculatorIsOneMoreRowOfTheTable) {
    auto six = std::make_shared<vnl::CalculatorTable>(*vnl::calculators());
    six->push_back(
        {.tab = {QStringLiteral("收入测算"), 2, 268, {130, 100, 41, 1, 1, 128, 20}, 268, 129},
         .buildForm = [](surface::DisplayObject& layer, const std::string& name, int depth) -> surface::DisplayObject& {
             return *layer.createChild<IncomeForm>(name, depth);
         },
         .formAt = {20, 30},
         .calculate =
             [](surface::DisplayObject& form) {
                 classes::examination::submit(vnl::Session::of(form), dynamic_cast<IncomeForm&>(form).request(),
                                              refuseIncome, calIncome);
             },
         .resultTab = 4,
         .resultPanel = {},
         .tabsGoTogether = false});
    auto* incomeOut = stage.root()->createChild<RecordingPanel<double>>("incomeOut", 7);
    session().registry.set(kIncomeOut, incomeOut);
    stage.run([&] { bar = panel->createChild<tabA>("tab1", 20, *forms, *sumbit, six); });

    ASSERT_NE(bar->tab(6), nullptr);
    EXPECT_EQ(bar->tab(6)->label()->text(), "收入测算");
    EXPECT_EQ(bar->tab(6)->x(), 268);
    clickTab(6);
    EXPECT_EQ(bar->tab(6)->y(), 21.5) << "its row in front";
    EXPECT_EQ(bar->block()->x(), 268);
    auto& form = shown<IncomeForm>();
    EXPECT_EQ(form.x(), 20);
    EXPECT_EQ(form.y(), 30);

    form.field->setText("12,000");
    calculate();
    EXPECT_EQ(resultTabs->calls, std::vector<std::string>{"prepareFor(6)"});
    EXPECT_EQ(incomeOut->received, std::vector<double>{144000});
    forget();
    form.field->setText("");
    calculate();
    EXPECT_EQ(errors, std::vector<std::string>{classes::kIncompleteMessage});
    EXPECT_EQ(incomeOut->received.size(), 1u);
}

TEST_F(InputTabs, TaxAndPrepaymentTabsBringUpTheirResultTabs) {
    clickTab(4);
    clickTab(5);
    clickTab(3);
    clickTab(1);
    EXPECT_EQ(resultTabs->calls, (std::vector<std::string>{"setSelect(3)", "setSelect(4)"}));
}

TEST_F(InputTabs, ErrorEventsOpenTheMessageWindow) {
    session().events.broadcastEvent(vnl::events::HanleError{"出错了"});
    stage.runLoadSteps();
    auto* w = vnl::StageLayers::win(stage)->childAt(vnl::components::window::kDepth);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x(), 295);
    EXPECT_EQ(w->y(), 160);
    EXPECT_EQ(shownMessage(), "出错了");
}

TEST_F(InputTabs, TheProvidentFundLimitIsFiftyTenThousandYuan) {
    clickTab(2);
    struct Case {
        double ratio;
        bool refused;
    } cases[] = {{0.6, true}, {0.5, false}};
    for (const Case& c : cases) {
        forget();
        syOut->received.clear();
        session().ff = 1;
        auto& form = subForm<vnl::forms::AreaPriceForm>();
        form.t1().setText("100");
        form.t2().setText("10,000");
        choose(form.cb1(), c.ratio);
        choose(form.cb2(), 240);
        form.t3().setText("4.5");
        calculate();
        // Refused or not, the result side is readied first: a refusal leaves an empty
        // summary on show.
        EXPECT_EQ(resultTabs->calls, std::vector<std::string>{"prepareFor(2)"});
        EXPECT_EQ(session().ff, 0);
        if (c.refused) {
            EXPECT_EQ(errors, std::vector<std::string>{"公积金贷款最大限额为50万元!"});
            EXPECT_TRUE(syOut->received.empty());
        } else {
            EXPECT_TRUE(errors.empty());
            ASSERT_EQ(syOut->received.size(), 1u);
            EXPECT_EQ(syOut->received[0][0].loan, 500000);
            EXPECT_EQ(syOut->received[0][0].months, 240);
            EXPECT_EQ(syOut->received[0][1].total, classes::Cal::debx(500000, 0.045, 240).total);
        }
    }
}

// The limit of the settings, not the national one, is what the form is held to.
TEST_F(InputTabs, TheSessionsProvidentFundLimitIsTheOneHeld) {
    session().providentFundLimit = 800000;
    clickTab(2);
    auto& form = subForm<vnl::forms::AreaPriceForm>();
    form.t1().setText("100");
    form.t2().setText("10,000");
    choose(form.cb2(), 240);
    form.t3().setText("3.1");
    for (const double ratio : {0.9, 0.8}) {
        forget();
        syOut->received.clear();
        choose(form.cb1(), ratio);
        calculate();
        if (ratio == 0.9) {
            EXPECT_EQ(errors, std::vector<std::string>{"公积金贷款最大限额为80万元!"});
            EXPECT_TRUE(syOut->received.empty());
        } else {
            EXPECT_TRUE(errors.empty());
            ASSERT_EQ(syOut->received.size(), 1u);
            EXPECT_EQ(syOut->received[0][0].loan, 800000);
        }
    }
}

TEST_F(InputTabs, OnlyTheProvidentFundPartOfACombinationIsLimited) {
    clickTab(3);
    auto& form = shown<vnl::zh>();
    // Terms first: a term change puts its band's rate into the rate field.
    choose(form.cb1(), 240);
    choose(form.cb2(), 120);
    form.t1().setText("9,000,000");
    form.t2().setText("4.9");
    form.t3().setText("500,001");
    form.t4().setText("3.25");
    calculate();
    EXPECT_EQ(errors, std::vector<std::string>{"公积金贷款最大限额为50万元!"});
    EXPECT_TRUE(zhOut->received.empty());

    forget();
    form.t3().setText("500,000");
    calculate();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(zhOut->received.size(), 1u);
    EXPECT_EQ(zhOut->received[0][0].texts,
              classes::Counter::mixCount(9000000, 0.049, 240, 500000, 0.0325, 120, 0, session().numberFormat()).texts);
    EXPECT_EQ(resultTabs->calls, std::vector<std::string>{"prepareFor(3)"});
}

TEST_F(InputTabs, AnIncompleteFormIsRefusedAfterTheResultSideIsReadied) {
    auto& form = subForm<vnl::forms::AreaPriceForm>();
    form.t1().setText("");
    form.t2().setText("5,000");
    form.t3().setText("4.9");
    calculate();
    EXPECT_EQ(errors, std::vector<std::string>{"请填写完整信息!"});
    EXPECT_EQ(resultTabs->calls, std::vector<std::string>{"prepareFor(1)"});
    EXPECT_TRUE(syOut->received.empty());
    stage.runLoadSteps();
    EXPECT_EQ(shownMessage(), "请填写完整信息!");
}

TEST_F(InputTabs, ALoanByTotalIsTheTotalAsTyped) {
    session().state.style = 1;
    clickTab(2);
    clickTab(1);
    auto& form = subForm<vnl::forms::LoanTotalForm>();
    choose(form.cb1(), 360);
    form.t1().setText("1,234,567.5");
    form.t2().setText("4.9");
    calculate();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(syOut->received.size(), 1u);
    EXPECT_EQ(syOut->received[0][0].loan, 1234567.5);
    EXPECT_EQ(syOut->received[0][0].months, 360);
    EXPECT_EQ(syOut->received[0][0].total, classes::Cal::debj(1234567.5, 0.049, 360).total);
}

// Fields that hold a millionth give loans below a fen, typed or as area times price:
// no money, refused as an empty field is, as the command-line tool refuses them.
TEST_F(InputTabs, ALoanBelowAFenIsRefusedAsIncomplete) {
    {
        auto& form = subForm<vnl::forms::AreaPriceForm>();
        form.t1().setText("0.001");
        form.t2().setText("0.001");
        form.t3().setText("4.9");
        calculate();
        EXPECT_EQ(errors, std::vector<std::string>{"请填写完整信息!"});
        EXPECT_TRUE(syOut->received.empty());
    }
    forget();
    session().state.style = 1;
    clickTab(2);
    clickTab(1);
    auto& form = subForm<vnl::forms::LoanTotalForm>();
    form.t2().setText("4.9");
    form.t1().setText("0.009");
    calculate();
    EXPECT_EQ(errors, std::vector<std::string>{"请填写完整信息!"});
    EXPECT_TRUE(syOut->received.empty());
    forget();
    form.t1().setText("0.01");
    calculate();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(syOut->received.size(), 1u);
    EXPECT_EQ(syOut->received[0][0].loan, 0.01);
}

TEST_F(InputTabs, TaxesAreCalculatedEvenForAnAreaOfZero) {
    clickTab(4);
    resultTabs->calls.clear();
    auto& form = shown<vnl::sf>();
    form.t1()->setText("0");
    form.t2()->setText("8,000");
    calculate();
    EXPECT_EQ(resultTabs->calls, std::vector<std::string>{"prepareFor(4)"});
    ASSERT_EQ(sfOut->received.size(), 1u);
    EXPECT_EQ(sfOut->received[0], classes::Counter::sfCount(0, 8000));
}

TEST_F(InputTabs, APrepaymentIsAskedInTenThousandsAndAOneTimeOneHasNoPartialAmount) {
    session().fixThisMonth(vnl::YearMonth{2020, 3});
    auto& state = session().state;
    state.ychq = 1;
    state.bfzj = classes::Value("50,000");
    state.clfs = 1;
    clickTab(5);
    auto* form = session().registry.getAs<vnl::tqhk>(vnl::keys::tqhk);
    ASSERT_NE(form, nullptr);
    form->t2()->setText("300,000");
    ASSERT_EQ(form->t1()->text(), "50,000");
    // Twenty years, so that the prepayment ten years on falls inside the term.
    const auto& terms = form->cb1()->dataProvider();
    for (std::size_t i = 0; i < terms.size(); ++i)
        if (terms[i].data == 240) form->cb1()->selectedIdx(static_cast<int>(i));
    const double months = form->cb1()->data().value_or(0);
    ASSERT_EQ(months, 240);
    // After the term: a term change picks its band's rate again.
    form->t3()->setText("5.94");

    calculate();
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(tqOut->received.size(), 1u);
    // The first repayment this month, the prepayment ten years on, as the form starts.
    EXPECT_EQ(tqOut->received[0], figures({30, months, 5.94, 2020, 3, 2030, 3, 1, 5, 1}));
    EXPECT_EQ(resultTabs->calls.back(), "prepareFor(5)");

    // One-time: the disabled partial amount is not read, even when it holds nothing.
    state.ychq = 0;
    form->t1()->setText("");
    calculate();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(tqOut->received.size(), 2u);
    EXPECT_EQ(tqOut->received[1], figures({30, months, 5.94, 2020, 3, 2030, 3, 0, 0, 1}));
}

}  // namespace

namespace {

// The list's rows, the method and the penalty live in the state: a calculation after a
// tab switch and back takes them all, and a row left without an amount is refused as
// any missing figure is.
TEST_F(InputTabs, APlanTakesTheFurtherPrepaymentsMethodAndPenaltyTheStateKeeps) {
    session().fixThisMonth(vnl::YearMonth{2024, 1});
    auto& state = session().state;
    state.ychq = 1;
    state.bfzj = classes::Value("200,000");
    state.zj = classes::Value("1,000,000");
    state.furtherPrepayments = {{2029, 6, classes::Value("50,000"), 0}, {2026, 3, classes::Value("30,000"), 1}};
    clickTab(5);
    auto* form = session().registry.getAs<vnl::tqhk>(vnl::keys::tqhk);
    ASSERT_NE(form, nullptr);
    choose(*form->cb1(), 360);
    form->t3()->setText("3.05");
    form->cb2()->selectedIdx(1);
    click(form->t4()->input()->localToGlobal({5, 5}));
    stage.keyPress(Qt::Key_A, Qt::ControlModifier);
    stage.keyPress(Qt::Key_1, 0, QStringLiteral("1"));
    // Away and back: the form is built anew from the state.
    clickTab(1);
    clickTab(5);
    form = session().registry.getAs<vnl::tqhk>(vnl::keys::tqhk);
    choose(*form->cb1(), 360);
    form->t3()->setText("3.05");
    EXPECT_EQ(form->cb2()->label(), "等额本金");
    EXPECT_EQ(form->t4()->text(), "1");

    calculate();
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(tqOut->received.size(), 1u);
    classes::PrepayRequest want{.loan = 100, .months = 360, .rate = 3.05, .firstYear = 2024, .firstMonth = 1,
                                .prepayYear = 2034, .prepayMonth = 1, .kind = 1, .part = 20, .handling = 0,
                                .method = classes::Method::EqualPrincipal, .penalty = 1};
    want.further = {{{2029, 6}, 50000, classes::Handling::ShortenTerm},
                    {{2026, 3}, 30000, classes::Handling::ReducePayment}};
    EXPECT_EQ(tqOut->received[0], figures(want));
    EXPECT_NE(tqOut->received[0], figures({.loan = 100, .months = 360, .rate = 3.05, .firstYear = 2024,
                                           .firstMonth = 1, .prepayYear = 2034, .prepayMonth = 1, .kind = 1,
                                           .part = 20, .handling = 0, .method = classes::Method::EqualPrincipal,
                                           .penalty = 1}))
        << "the further prepayments count";

    vnl::CalculatorState::FurtherPrepayment empty{.year = 2030, .month = 1};
    empty.amount = classes::Value(std::string());
    state.furtherPrepayments.push_back(empty);
    calculate();
    EXPECT_EQ(errors, std::vector<std::string>{classes::kIncompleteMessage});
}

}  // namespace

namespace {

// One pop-up at a time, and none left over another form: a tab switch closes the
// picker, and a combo box's list closes it before it opens.
TEST_F(InputTabs, APickerClosesOnATabSwitchAndWhenAComboOpensItsList) {
    clickTab(5);
    auto* form = session().registry.getAs<vnl::tqhk>(vnl::keys::tqhk);
    ASSERT_NE(form, nullptr);
    const auto picker = [this] { return session().registry.get(vnl::keys::dateTable); };
    click(form->dateSel1()->child("hit")->localToGlobal({5, 5}));
    stage.tick();
    ASSERT_NE(picker(), nullptr);
    clickTab(1);
    stage.tick();
    EXPECT_EQ(picker(), nullptr) << "gone with the form it was opened from";

    clickTab(5);
    form = session().registry.getAs<vnl::tqhk>(vnl::keys::tqhk);
    click(form->dateSel1()->child("hit")->localToGlobal({5, 5}));
    stage.tick();
    ASSERT_NE(picker(), nullptr);
    // By keys, so that no press outside the picker closes it first.
    stage.setFocusObject(form->cb2());
    stage.keyPress(Qt::Key_F4);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_NE(session().registry.get(vnl::keys::_list), nullptr);
}

}  // namespace

namespace {

// Once "请填写完整信息!" is closed, the keys are in the field it is about: the first
// empty one, or where none is, the first holding a 0 that cannot be.
TEST_F(InputTabs, ClosingTheIncompleteMessageFocusesTheFieldToFill) {
    auto& form = subForm<vnl::forms::AreaPriceForm>();
    const struct {
        const char* what;
        const char *area, *price, *rate;
        surface::TextField* want;
    } cases[] = {
        {"an empty price", "100", "", "4.9", form.t2().input()},
        {"an empty area before an empty rate", "", "5,000", "", form.t1().input()},
        {"a zero rate", "100", "5,000", "0", form.t3().input()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.t1().setText(c.area);
        form.t2().setText(c.price);
        form.t3().setText(c.rate);
        stage.setFocusObject(nullptr);
        calculate();
        ASSERT_EQ(errors, std::vector<std::string>{classes::kIncompleteMessage});
        stage.runLoadSteps();
        auto* w = dynamic_cast<vnl::components::window*>(
            vnl::StageLayers::win(stage)->childAt(vnl::components::window::kDepth));
        ASSERT_NE(w, nullptr);
        EXPECT_NE(stage.focusObject(), c.want) << "the message has the keys while it is up";
        stage.keyPress(Qt::Key_Return);
        EXPECT_EQ(stage.focusObject(), c.want);
        forget();
    }
}

}  // namespace
