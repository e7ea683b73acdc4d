// The calculation requests on a stage of their own: a main view with its two panels, the
// busy indicator, and result panels that record what they are handed.
#include "dispatch/examination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "components/busy_indicator.h"
#include "components/calculator_events.h"
#include "components/calculator_state.h"
#include "components/detail_schedule.h"
#include "components/out_data.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "engine/request_checks.h"
#include "engine/requests.h"
#include "engine/calculations.h"
#include "engine/counter.h"
#include "engine/locale.h"
#include "engine/number_format.h"
#include "events/event_broadcaster.h"
#include "support/recording_panel.h"
#include "surface/stage.h"
#include "ui/tween.h"

namespace {

using classes::examination;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using classes::ComboRequest;
using classes::LoanRequest;
using classes::PrepayRequest;
using classes::TaxRequest;

using uitest::ComboPair;
using uitest::LoanPair;
using uitest::RecordingPanel;

// The main view with its two panels, as the dispatch sees it.
struct MainView : surface::DisplayObject, vnl::SlidingPanels {
    surface::DisplayObject* panelA() const override { return child("panelA"); }
    surface::DisplayObject* panelB() const override { return child("panelB"); }
};

// The calculations as the calculators name them: each result to its panel, the loans'
// schedules to the detail table.
const auto runLoan = examination::runOf(classes::Calculation<LoanRequest, LoanPair>{
    classes::calculateLoan, vnl::keys::syOut,
    [](const LoanPair& s) { return vnl::DetailSchedules{s[0].rows, s[1].rows}; }, 0});
const auto runCombination = examination::runOf(classes::Calculation<ComboRequest, ComboPair>{
    classes::calculateCombination, vnl::keys::zhOut,
    [](const ComboPair& c) { return vnl::DetailSchedules{c[0].months, c[1].months}; }, 1});
const auto runTaxes =
    examination::runOf(classes::Calculation<TaxRequest, classes::Taxes>{classes::calculateTaxes, vnl::keys::sfOut});
// A calculation whose result carries texts, as the tool's prepayment still makes them: the
// dispatch gives it the session's number format.
constexpr vnl::PanelKey<vnl::OutData<classes::Prepayment>> prepaymentTexts{"tqOut"};
const auto runPrepayment = examination::runOf(
    classes::Calculation<PrepayRequest, classes::Prepayment>{classes::calculatePrepayment, prepaymentTexts});

class Examination : public testing::Test {
protected:
    void loan(double zj, double lv, double qs) {
        examination::submit(session, LoanRequest{zj, lv, qs}, classes::refuseLoan, runLoan);
    }
    void combination(const LoanRequest& sy, const LoanRequest& gjj) {
        examination::submit(session, ComboRequest{sy, gjj}, classes::combinationRule(500000), runCombination);
    }
    void taxes(double mj, double dj) { examination::submit(session, TaxRequest{mj, dj}, classes::refuseTaxes, runTaxes); }
    void prepay(const PrepayRequest& request) {
        examination::submit(session, request, classes::refusePrepayment, runPrepayment);
    }

    void SetUp() override {
        stage.setClock(clock.source());
        vnl::Tween::setup(stage);
        stage.setShellCommandHandler([this](const QString&, const QString& arg) { commands.push_back(arg); });
        auto* root = stage.root();
        ui = root->createChild<MainView>("mainUI", 1);
        panelA = ui->createChild("panelA", 27);
        panelA->setX(329);
        panelB = ui->createChild("panelB", 1);
        loader = root->createChild<vnl::BusyIndicator>("calLoader", vnl::StageLayers::kCalLoaderDepth);
        loader->setVisible(false);
        vnl::PanelRegistry& registry = session.registry;
        registry.set(vnl::keys::mainUI, static_cast<MainView*>(ui));
        registry.set(vnl::keys::syOut, syOut = root->createChild<RecordingPanel<LoanPair>>("syOut", 2));
        registry.set(vnl::keys::zhOut, zhOut = root->createChild<RecordingPanel<ComboPair>>("zhOut", 3));
        registry.set(vnl::keys::sfOut, sfOut = root->createChild<RecordingPanel<classes::Taxes>>("sfOut", 4));
        registry.set(prepaymentTexts, tqOut = root->createChild<RecordingPanel<classes::Prepayment>>("tqOut", 5));
        registry.set(vnl::keys::mxTable,
                     mxTable = root->createChild<RecordingPanel<vnl::DetailSchedules>>("mxTable", 6));
        session.events.addEventListener<vnl::events::HanleError>(errorListener_);
        session.events.addEventListener<vnl::events::HandleTHead>(headListener_);
    }

    // Runs frames of 1000/30 ms until `ms` have passed.
    void run(int ms) {
        for (int elapsed = 0; elapsed < ms; elapsed += 33) {
            clock.advance(33);
            stage.tick();
        }
    }

    surface::ManualClock clock;
    surface::Stage stage;
    vnl::Session& session = vnl::Session::of(stage);
    surface::DisplayObject *ui = nullptr, *panelA = nullptr, *panelB = nullptr;
    vnl::BusyIndicator* loader = nullptr;
    RecordingPanel<LoanPair>* syOut = nullptr;
    RecordingPanel<ComboPair>* zhOut = nullptr;
    RecordingPanel<classes::Taxes>* sfOut = nullptr;
    RecordingPanel<classes::Prepayment>* tqOut = nullptr;
    RecordingPanel<vnl::DetailSchedules>* mxTable = nullptr;
    std::vector<QString> commands;
    std::vector<std::string> errors;
    std::vector<int> heads;
    // Whether the busy indicator showed when the detail table's head was told.
    std::vector<bool> busyAtHead;

private:
    vnl::TypedListener<vnl::events::HanleError> errorListener_{
        [this](const vnl::events::HanleError& e) { errors.push_back(e.t); }};
    vnl::TypedListener<vnl::events::HandleTHead> headListener_{[this](const vnl::events::HandleTHead& e) {
        heads.push_back(e.id);
        busyAtHead.push_back(loader->visible());
    }};
};

TEST_F(Examination, ARefusedRequestOnlyReportsItsMessage) {
    loan(300000, NaN, 240);
    combination({700000, 4.9, 240}, {0, 3.25, 240});
    taxes(NaN, 5000);
    prepay(PrepayRequest{.loan = 0, .months = 240, .rate = 5.94, .firstYear = 2020, .prepayYear = 2025});
    run(1000);
    EXPECT_EQ(errors, std::vector<std::string>(4, "请填写完整信息!"));
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(session.state.f) << "a refused request never opens the result panel";
    EXPECT_EQ(panelA->x(), 329);
    EXPECT_EQ(panelB->x(), 0);
    EXPECT_TRUE(syOut->received.empty() && zhOut->received.empty() && sfOut->received.empty() &&
                tqOut->received.empty());
    EXPECT_FALSE(loader->visible());
}

TEST_F(Examination, TheFirstRequestSlidesThePanelsOpenAndCalculatesWhenTheSlideEnds) {
    loan(300000, 4.9, 240);
    EXPECT_EQ(commands, std::vector<QString>{"open"});
    EXPECT_TRUE(syOut->received.empty());

    run(400);
    EXPECT_LT(panelA->x(), 329);
    EXPECT_GT(panelB->x(), 0);
    EXPECT_TRUE(syOut->received.empty()) << "nothing is calculated while the panels slide";
    EXPECT_TRUE(session.state.f);

    run(400);
    EXPECT_EQ(panelA->x(), 120);
    EXPECT_EQ(panelB->x(), 384);
    EXPECT_EQ(commands, (std::vector<QString>{"open", "openEnd"}));
    EXPECT_FALSE(session.state.f);
    ASSERT_EQ(syOut->received.size(), 1u);
    const LoanPair& got = syOut->received[0];
    const classes::Schedule debj = classes::Cal::debj(300000, 0.049, 240),
                            debx = classes::Cal::debx(300000, 0.049, 240);
    EXPECT_EQ(got[0].total, debj.total);
    EXPECT_EQ(got[1].total, debx.total);
    EXPECT_EQ(got[1].rows.size(), 240u);
    // The detail table holds exactly the rows the summary shows.
    ASSERT_EQ(mxTable->received.size(), 1u);
    for (int m : {0, 1}) {
        const auto* rows = std::get_if<classes::Rows>(&mxTable->received[0][m]);
        ASSERT_NE(rows, nullptr) << m;
        ASSERT_EQ(rows->size(), got[m].rows.size());
        for (std::size_t i : {std::size_t{0}, std::size_t{119}, std::size_t{239}}) {
            EXPECT_EQ((*rows)[i].byhk, got[m].rows[i].byhk);
            EXPECT_EQ((*rows)[i].dkye, got[m].rows[i].dkye);
        }
    }
    EXPECT_EQ(heads, std::vector<int>{0});
    EXPECT_EQ(busyAtHead, std::vector<bool>{true});
}

TEST_F(Examination, ARequestDuringTheSlideTakesItOver) {
    loan(300000, 4.9, 240);
    run(300);
    loan(500000, 4.9, 120);
    run(1000);
    EXPECT_EQ(commands, (std::vector<QString>{"open", "open", "openEnd"}));
    ASSERT_EQ(syOut->received.size(), 1u) << "only the latest request calculates";
    EXPECT_EQ(syOut->received[0][0].loan, 500000);
    EXPECT_EQ(syOut->received[0][0].months, 120);
}

TEST_F(Examination, LaterRequestsCalculateAtOnceWithoutTellingTheHost) {
    loan(300000, 4.9, 240);
    run(1000);
    commands.clear();

    combination({700000, 4.9, 240}, {500000, 3.25, 180});
    EXPECT_TRUE(commands.empty());
    ASSERT_EQ(zhOut->received.size(), 1u);
    const classes::Combination want0 = classes::Counter::mixCount(700000, 0.049, 240, 500000, 0.0325, 180, 0, session.numberFormat());
    const classes::Combination want1 = classes::Counter::mixCount(700000, 0.049, 240, 500000, 0.0325, 180, 1, session.numberFormat());
    EXPECT_EQ(zhOut->received[0][0].texts, want0.texts);
    EXPECT_EQ(zhOut->received[0][1].texts, want1.texts);
    ASSERT_EQ(mxTable->received.size(), 2u);
    for (int m : {0, 1}) {
        const auto* months = std::get_if<vnl::CombinationMonths>(&mxTable->received[1][m]);
        ASSERT_NE(months, nullptr) << m;
        const classes::Combination& want = m == 0 ? want0 : want1;
        ASSERT_EQ(months->size(), want.months.size());
        EXPECT_EQ(months->back().combined.byhk, want.months.back().combined.byhk);
        EXPECT_FALSE(months->back().gjj.has_value()) << "the provident-fund part ended after 180 months";
    }
    EXPECT_EQ(heads, (std::vector<int>{0, 1}));

    taxes(0, 5000);
    ASSERT_EQ(sfOut->received.size(), 1u) << "an area of 0 is calculated";
    EXPECT_EQ(sfOut->received[0], classes::Counter::sfCount(0, 5000));
    EXPECT_EQ(heads.size(), 2u) << "taxes tell the detail table nothing";
    EXPECT_EQ(mxTable->received.size(), 2u);
}

TEST_F(Examination, APrepaymentDividesOnlyTheRateAndShowsTheEnginesRefusal) {
    session.state.f = false;
    prepay({30, 240, 5.94, 2020, 3, 2025, 6, 1, 5, 1});
    ASSERT_EQ(tqOut->received.size(), 1u);
    EXPECT_EQ(tqOut->received[0], classes::Counter::tqCount(30, 240, 0.0594, 2020, 3, 2025, 6, 1, 5, 1, session.numberFormat()).result());
    EXPECT_TRUE(errors.empty());

    // The prepayment month lies before the first repayment: the engine's message, and
    // the panel emptied beside it.
    prepay({30, 240, 5.94, 2025, 1, 2020, 1, 0, 0, 0});
    ASSERT_EQ(tqOut->received.size(), 2u);
    EXPECT_EQ(tqOut->received[1], classes::Prepayment{});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], classes::Counter::tqCount(30, 240, 0.0594, 2025, 1, 2020, 1, 0, 0, 0, session.numberFormat()).refusal());
}

// A detail table that also takes schedules to show on a method of the caller's.
struct MethodTable : RecordingPanel<vnl::DetailSchedules>, vnl::ScheduleOnMethod {
    void showOn(vnl::DetailSchedules schedules, int method) override {
        shownOn.emplace_back(std::move(schedules), method);
    }
    std::vector<std::pair<vnl::DetailSchedules, int>> shownOn;
};

// A calculation whose schedule needs its request (a prepayment's plan, which the table
// also shows on the method it was not calculated on) and whose table opens on the
// request's method; a refusal reaches the table as no schedule, on that method too.
TEST_F(Examination, ATableOfTheRequestOpensOnTheMethodItNames) {
    session.state.f = false;
    auto* table = stage.root()->createChild<MethodTable>("planTable", 7);
    session.registry.set(vnl::keys::mxTable, static_cast<MethodTable*>(table));
    std::vector<double> seen;
    using Figures = std::optional<double>;
    constexpr vnl::PanelKey<vnl::OutData<Figures>> figuresPanel{"tqOut"};
    auto* panel = stage.root()->createChild<RecordingPanel<Figures>>("figures", 8);
    session.registry.set(figuresPanel, panel);
    const auto run = examination::runOf(classes::Calculation<PrepayRequest, Figures>{
        [](const PrepayRequest& r) -> classes::Refusable<Figures> {
            if (r.part > 50) return classes::Refusal{"too much"};
            return Figures(r.part);
        },
        figuresPanel,
        [&seen](const PrepayRequest& r, const Figures& f) {
            seen.push_back(r.part);
            if (!f) return vnl::DetailSchedules{};
            return vnl::DetailSchedules{classes::Cal::debj(r.loan, 0.05, r.months).rows,
                                        classes::Cal::debx(r.loan, 0.05, r.months).rows};
        },
        0, [](const PrepayRequest& r) { return r.method == classes::Method::EqualPrincipal ? 0 : 1; }});
    PrepayRequest r{.loan = 120000, .months = 12, .rate = 5, .kind = 1, .part = 2};
    r.method = classes::Method::EqualPrincipal;
    examination::submit(session, r, classes::refusePrepayment, run);
    ASSERT_EQ(table->shownOn.size(), 1u);
    EXPECT_TRUE(table->received.empty()) << "handed over once, with its method";
    EXPECT_EQ(table->shownOn[0].second, 0);
    EXPECT_EQ(std::get<classes::Rows>(table->shownOn[0].first[0]).size(), 12u);
    EXPECT_EQ(heads, std::vector<int>{0});

    r.method = classes::Method::EqualInstallment;
    r.part = 60;
    examination::submit(session, r, classes::refusePrepayment, run);
    ASSERT_EQ(table->shownOn.size(), 2u);
    EXPECT_EQ(table->shownOn[1].second, 1);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(table->shownOn[1].first[0]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(table->shownOn[1].first[1]));
    EXPECT_EQ(seen, (std::vector<double>{2, 60}));
    EXPECT_EQ(errors, std::vector<std::string>{"too much"});
}

TEST_F(Examination, WithoutAMainViewTheFirstRequestCalculatesAtOnce) {
    session.registry.remove(vnl::keys::mainUI);
    taxes(100, 5000);
    EXPECT_EQ(sfOut->received.size(), 1u);
    EXPECT_FALSE(session.state.f);
}

// The engine writes the texts of a combination and of a prepayment; they come out in the
// symbols of the session's language, not in the host's nor in a fixed one.
TEST_F(Examination, TheEnginesTextsAreWrittenInTheSessionsLanguage) {
    session.state.f = false;
    session.languageCode = "sv";
    combination({700000, 4.9, 240}, {500000, 3.25, 180});
    ASSERT_EQ(zhOut->received.size(), 1u);
    EXPECT_EQ(zhOut->received[0][0].texts[0][0], "1 200 000");
    EXPECT_EQ(zhOut->received[0][1].texts[0][1], "700 000");

    session.languageCode = "fr";
    prepay({30, 240, 5.94, 2020, 3, 2025, 6, 1, 5, 1});
    ASSERT_EQ(tqOut->received.size(), 1u);
    const classes::Prepayment fr = tqOut->received[0];
    const classes::NumberFormat zh(classes::Locale("zh", "CN"));
    const classes::Prepayment want = classes::Counter::tqCount(30, 240, 0.0594, 2020, 3, 2025, 6, 1, 5, 1, zh).result();
    // Every amount the same figure in the other symbols: "2,138.39" as "2.138,39".
    for (std::size_t i = 0; i < 6; ++i) {
        std::string swapped = want[i];
        for (char& c : swapped) c = c == ',' ? '.' : c == '.' ? ',' : c;
        EXPECT_EQ(fr[i], swapped) << i;
    }
    EXPECT_NE(fr[0], want[0]) << "a payment of more than 1,000 yuan shows a group mark";
}

}  // namespace
