// The input tab bar with stand-in forms and a stand-in result tab bar: the tab rows, the
// jumps to the result side, the message window, and what the calculate action reads,
// refuses and hands on.
#include "forms/tab_a.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "components/calculator_events.h"
#include "components/combo_box.h"
#include "components/control_pictures.h"
#include "components/message_window.h"
#include "components/out_data.h"
#include "components/panel_registry.h"
#include "components/result_flags.h"
#include "components/result_tabs.h"
#include "components/stage_layers.h"
#include "components/tab_button.h"
#include "components/text_input.h"
#include "components/this_month.h"
#include "engine/counter.h"
#include "events/event_broadcaster.h"
#include "forms/calculator_state.h"
#include "forms/tqhk.h"
#include "support/recording_panel.h"
#include "surface/stage.h"
#include "surface/text_field.h"

namespace {

using vnl::components::tabA;

// The result tab bar as the input side sees it: every call, in order.
class RecordingResultTabs : public surface::DisplayObject, public vnl::ResultTabs {
public:
    void setSelect(int val) override { calls.push_back("setSelect(" + std::to_string(val) + ")"); }
    void attachDk(int val) override { calls.push_back("attachDk(" + std::to_string(val) + ")"); }
    void attachSf(int val) override { calls.push_back("attachSf(" + std::to_string(val) + ")"); }
    std::vector<std::string> calls;
};

using uitest::ComboPair;
using uitest::LoanPair;
using uitest::RecordingPanel;

class InputTabs : public testing::Test {
protected:
    void SetUp() override {
        auto& registry = vnl::PanelRegistry::instance();
        registry.clear();
        vnl::calculatorState() = vnl::CalculatorState{};
        vnl::f = false;  // the result panel is open: requests calculate at once
        vnl::ff = 1;
        auto* root = stage.root();
        root->createChild("win", vnl::StageLayers::kWinDepth);
        auto* panel = root->createChild("panelA", 1);
        auto* forms = panel->createChild("container_mc", 30);
        sumbit = panel->createChild("sumbit", 40);
        sumbit->setPosition(102, 391);
        vnl::components::drawHitArea(*sumbit, 80, 24);
        bar = panel->createChild<tabA>("tab1", 20, *forms, *sumbit);
        resultTabs = root->createChild<RecordingResultTabs>("tabB", 2);
        registry.set("tabB", resultTabs);
        registry.set("syOut", syOut = root->createChild<RecordingPanel<LoanPair>>("syOut", 3));
        registry.set("zhOut", zhOut = root->createChild<RecordingPanel<ComboPair>>("zhOut", 4));
        registry.set("sfOut", sfOut = root->createChild<RecordingPanel<classes::Taxes>>("sfOut", 5));
        registry.set("tqOut", tqOut = root->createChild<RecordingPanel<classes::Prepayment>>("tqOut", 6));
        vnl::EventBroadcaster::getInstance().addEventListener<vnl::events::HanleError>(errorListener_);
        stage.runLoadSteps();
    }
    void TearDown() override {
        vnl::PanelRegistry::instance().clear();
        vnl::f = true;
    }

    // A stand-in form under `name` with text inputs and combo boxes holding the given
    // texts and numbers.
    void form(const char* name, std::map<std::string, QString> texts, std::map<std::string, double> combos = {}) {
        auto* f = stage.root()->createChild(name, 10 + formCount_++);
        int depth = 1;
        for (auto& [field, text] : texts) f->createChild<vnl::components::textInput>(field, depth++)->setText(text);
        for (auto& [field, data] : combos) {
            auto* box = f->createChild<vnl::components::comboBox>(field, depth++);
            box->dataProvider({{data, QStringLiteral("x")}});
            box->selectedIdx(0);
        }
        vnl::PanelRegistry::instance().set(name, f);
    }

    void click(QPointF p) {
        stage.pointerMove(p);
        stage.tick();
        stage.pointerPress(p);
        stage.pointerRelease(p);
    }
    void clickTab(int n) { click(bar->tab(n)->jb()->localToGlobal({10, 10})); }
    void calculate() { click(sumbit->localToGlobal({10, 10})); }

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
    surface::DisplayObject* sumbit = nullptr;
    tabA* bar = nullptr;
    RecordingResultTabs* resultTabs = nullptr;
    RecordingPanel<LoanPair>* syOut = nullptr;
    RecordingPanel<ComboPair>* zhOut = nullptr;
    RecordingPanel<classes::Taxes>* sfOut = nullptr;
    RecordingPanel<classes::Prepayment>* tqOut = nullptr;
    std::vector<std::string> errors;

private:
    int formCount_ = 0;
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

TEST_F(InputTabs, TaxAndPrepaymentTabsBringUpTheirResultTabs) {
    clickTab(4);
    clickTab(5);
    clickTab(3);
    clickTab(1);
    EXPECT_EQ(resultTabs->calls, (std::vector<std::string>{"setSelect(3)", "setSelect(4)"}));
}

TEST_F(InputTabs, ErrorEventsOpenTheMessageWindow) {
    vnl::EventBroadcaster::getInstance().broadcastEvent(vnl::events::HanleError{"出错了"});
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
        dismissMessage();
        errors.clear();
        syOut->received.clear();
        resultTabs->calls.clear();
        form("gjj1", {{"t1", "100"}, {"t2", "10,000"}, {"t3", "4.5"}}, {{"cb1", c.ratio}, {"cb2", 240}});
        calculate();
        if (c.refused) {
            EXPECT_EQ(errors, std::vector<std::string>{"公积金贷款最大限额为50万元!"});
            EXPECT_TRUE(resultTabs->calls.empty()) << "a refused request leaves the result side alone";
            EXPECT_TRUE(syOut->received.empty());
            EXPECT_EQ(vnl::ff, 1);
        } else {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(resultTabs->calls, (std::vector<std::string>{"attachDk(1)", "setSelect(1)"}));
            ASSERT_EQ(syOut->received.size(), 1u);
            EXPECT_EQ(syOut->received[0][0].loan, 500000);
            EXPECT_EQ(syOut->received[0][0].months, 240);
            EXPECT_EQ(vnl::ff, 0);
        }
    }
}

TEST_F(InputTabs, OnlyTheProvidentFundPartOfACombinationIsLimited) {
    clickTab(3);
    form("zh", {{"t1", "9,000,000"}, {"t2", "4.9"}, {"t3", "500,001"}, {"t4", "3.25"}}, {{"cb1", 240}, {"cb2", 120}});
    calculate();
    EXPECT_EQ(errors, std::vector<std::string>{"公积金贷款最大限额为50万元!"});
    EXPECT_TRUE(zhOut->received.empty());

    dismissMessage();
    errors.clear();
    form("zh", {{"t1", "9,000,000"}, {"t2", "4.9"}, {"t3", "500,000"}, {"t4", "3.25"}}, {{"cb1", 240}, {"cb2", 120}});
    calculate();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(zhOut->received.size(), 1u);
    EXPECT_EQ(zhOut->received[0][0].texts,
              classes::Counter::mixCount(9000000, 0.049, 240, 500000, 0.0325, 120, 0).texts);
    EXPECT_EQ(resultTabs->calls, (std::vector<std::string>{"attachDk(2)", "setSelect(1)"}));
}

TEST_F(InputTabs, AnIncompleteFormIsRefusedWithoutTouchingTheResults) {
    vnl::ff = 1;
    form("sy1", {{"t1", ""}, {"t2", "5,000"}, {"t3", "4.9"}}, {{"cb1", 0.7}, {"cb2", 120}});
    calculate();
    EXPECT_EQ(errors, std::vector<std::string>{"请填写完整信息!"});
    EXPECT_TRUE(resultTabs->calls.empty());
    EXPECT_TRUE(syOut->received.empty());
    EXPECT_EQ(vnl::ff, 1);
    stage.runLoadSteps();
    EXPECT_EQ(shownMessage(), "请填写完整信息!");
}

TEST_F(InputTabs, TheTaxPanelFollowsThePurchaseChosen) {
    clickTab(4);
    form("sf", {{"t1", "0"}, {"t2", "8,000"}});
    struct Case {
        int ys, mf, pt;
        const char* panel;
    } cases[] = {{1, 0, 0, "attachSf(1)"},
                 {1, 1, 0, "attachSf(2)"},
                 {1, 1, 1, "attachSf(3)"},
                 {0, 1, 1, "attachSf(4)"},
                 {0, 0, 0, "attachSf(4)"}};
    for (const Case& c : cases) {
        resultTabs->calls.clear();
        auto& state = vnl::calculatorState();
        state.ys = c.ys;
        state.mf = c.mf;
        state.pt = c.pt;
        calculate();
        EXPECT_EQ(resultTabs->calls, (std::vector<std::string>{c.panel, "setSelect(3)"})) << c.ys << c.mf << c.pt;
    }
    ASSERT_EQ(sfOut->received.size(), 5u) << "an area of 0 is calculated";
    EXPECT_EQ(sfOut->received[0], classes::Counter::sfCount(0, 8000));
}

TEST_F(InputTabs, APrepaymentIsAskedInTenThousandsAndAOneTimeOneHasNoPartialAmount) {
    vnl::ScopedThisMonth month{{2020, 3}};
    auto& state = vnl::calculatorState();
    state.ychq = 1;
    state.bfzj = classes::Value("50,000");
    state.clfs = 1;
    clickTab(5);
    auto* form = vnl::PanelRegistry::instance().getAs<vnl::tqhk>("tqhk");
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
    EXPECT_EQ(tqOut->received[0], classes::Counter::tqCount(30, months, 0.0594, 2020, 3, 2030, 3, 1, 5, 1).result());
    EXPECT_EQ(resultTabs->calls.back(), "setSelect(4)");

    // One-time: the disabled partial amount is not read, even when it holds nothing.
    state.ychq = 0;
    form->t1()->setText("");
    calculate();
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(tqOut->received.size(), 2u);
    EXPECT_EQ(tqOut->received[1], classes::Counter::tqCount(30, months, 0.0594, 2020, 3, 2030, 3, 0, 0, 1).result());
}

}  // namespace
