// The calculation requests on a stage of their own: a main view with its two panels, the
// busy indicator, and result panels that record what they are handed.
#include "dispatch/examination.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "components/busy_indicator.h"
#include "components/calculator_events.h"
#include "components/detail_schedule.h"
#include "components/out_data.h"
#include "components/panel_registry.h"
#include "components/result_flags.h"
#include "components/stage_layers.h"
#include "dispatch/request_checks.h"
#include "engine/counter.h"
#include "events/event_broadcaster.h"
#include "support/recording_panel.h"
#include "surface/stage.h"
#include "ui/tween.h"

namespace {

using classes::examination;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(RequestChecks, EachRequestRefusesWhatItCannotCalculate) {
    struct Case {
        const char* what;
        bool got, want;
    } cases[] = {
        {"A accepted", classes::completeA(300000, 4.9, 240), true},
        {"A zero amount", classes::completeA(0, 4.9, 240), false},
        {"A zero rate", classes::completeA(300000, 0, 240), false},
        {"A zero months", classes::completeA(300000, 4.9, 0), false},
        {"A empty rate", classes::completeA(300000, NaN, 240), false},
        {"A overflowing amount", classes::completeA(Inf, 4.9, 240), false},
        {"B accepted", classes::completeB(700000, 4.9, 240, 500000, 3.25, 240), true},
        {"B zero provident part", classes::completeB(700000, 4.9, 240, 0, 3.25, 240), false},
        {"B empty commercial months", classes::completeB(700000, 4.9, NaN, 500000, 3.25, 240), false},
        {"B zero provident rate", classes::completeB(700000, 4.9, 240, 500000, 0, 240), false},
        {"C zero area", classes::completeC(0, 5000), true},
        {"C zero price", classes::completeC(100, 0), true},
        {"C empty price", classes::completeC(100, NaN), false},
        {"C overflowing area", classes::completeC(Inf, 5000), false},
        {"D accepted, no partial amount", classes::completeD(30, 240, 5.94, 2020, 1, 2025, 1, 0, 0, 0), true},
        {"D zero amount", classes::completeD(0, 240, 5.94, 2020, 1, 2025, 1, 0, 0, 0), false},
        {"D zero rate", classes::completeD(30, 240, 0, 2020, 1, 2025, 1, 0, 0, 0), false},
        {"D empty partial amount", classes::completeD(30, 240, 5.94, 2020, 1, 2025, 1, 1, NaN, 0), false},
        {"D empty month", classes::completeD(30, 240, 5.94, 2020, NaN, 2025, 1, 0, 0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

using uitest::ComboPair;
using uitest::LoanPair;
using uitest::RecordingPanel;

class Examination : public testing::Test {
protected:
    void SetUp() override {
        vnl::f = true;
        stage.setClock(clock.source());
        vnl::Tween::setup(stage);
        stage.setShellCommandHandler([this](const QString&, const QString& arg) { commands.push_back(arg); });
        auto* root = stage.root();
        ui = root->createChild("mainUI", 1);
        panelA = ui->createChild("panelA", 27);
        panelA->setX(329);
        panelB = ui->createChild("panelB", 1);
        loader = root->createChild<vnl::BusyIndicator>("calLoader", vnl::StageLayers::kCalLoaderDepth);
        loader->setVisible(false);
        auto& registry = vnl::PanelRegistry::instance();
        registry.clear();
        registry.set("mainUI", ui);
        registry.set("syOut", syOut = root->createChild<RecordingPanel<LoanPair>>("syOut", 2));
        registry.set("zhOut", zhOut = root->createChild<RecordingPanel<ComboPair>>("zhOut", 3));
        registry.set("sfOut", sfOut = root->createChild<RecordingPanel<classes::Taxes>>("sfOut", 4));
        registry.set("tqOut", tqOut = root->createChild<RecordingPanel<classes::Prepayment>>("tqOut", 5));
        registry.set("mxTable", mxTable = root->createChild<RecordingPanel<vnl::DetailSchedules>>("mxTable", 6));
        auto& events = vnl::EventBroadcaster::getInstance();
        events.addEventListener<vnl::events::HanleError>(errorListener_);
        events.addEventListener<vnl::events::HandleTHead>(headListener_);
    }
    void TearDown() override {
        vnl::PanelRegistry::instance().clear();
        vnl::f = true;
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
    examination::executeA(300000, NaN, 240);
    examination::executeB(700000, 4.9, 240, 0, 3.25, 240);
    examination::executeC(NaN, 5000);
    examination::executeD(0, 240, 5.94, 2020, 1, 2025, 1, 0, 0, 0);
    run(1000);
    EXPECT_EQ(errors, std::vector<std::string>(4, "请填写完整信息!"));
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(vnl::f) << "a refused request never opens the result panel";
    EXPECT_EQ(panelA->x(), 329);
    EXPECT_EQ(panelB->x(), 0);
    EXPECT_TRUE(syOut->received.empty() && zhOut->received.empty() && sfOut->received.empty() &&
                tqOut->received.empty());
    EXPECT_FALSE(loader->visible());
}

TEST_F(Examination, TheFirstRequestSlidesThePanelsOpenAndCalculatesWhenTheSlideEnds) {
    examination::executeA(300000, 4.9, 240);
    EXPECT_EQ(commands, std::vector<QString>{"open"});
    EXPECT_TRUE(syOut->received.empty());

    run(400);
    EXPECT_LT(panelA->x(), 329);
    EXPECT_GT(panelB->x(), 0);
    EXPECT_TRUE(syOut->received.empty()) << "nothing is calculated while the panels slide";
    EXPECT_TRUE(vnl::f);

    run(400);
    EXPECT_EQ(panelA->x(), 120);
    EXPECT_EQ(panelB->x(), 384);
    EXPECT_EQ(commands, (std::vector<QString>{"open", "openEnd"}));
    EXPECT_FALSE(vnl::f);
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
    examination::executeA(300000, 4.9, 240);
    run(300);
    examination::executeA(500000, 4.9, 120);
    run(1000);
    EXPECT_EQ(commands, (std::vector<QString>{"open", "open", "openEnd"}));
    ASSERT_EQ(syOut->received.size(), 1u) << "only the latest request calculates";
    EXPECT_EQ(syOut->received[0][0].loan, 500000);
    EXPECT_EQ(syOut->received[0][0].months, 120);
}

TEST_F(Examination, LaterRequestsCalculateAtOnceWithoutTellingTheHost) {
    examination::executeA(300000, 4.9, 240);
    run(1000);
    commands.clear();

    examination::executeB(700000, 4.9, 240, 500000, 3.25, 180);
    EXPECT_TRUE(commands.empty());
    ASSERT_EQ(zhOut->received.size(), 1u);
    const classes::Combination want0 = classes::Counter::mixCount(700000, 0.049, 240, 500000, 0.0325, 180, 0);
    const classes::Combination want1 = classes::Counter::mixCount(700000, 0.049, 240, 500000, 0.0325, 180, 1);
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

    examination::executeC(0, 5000);
    ASSERT_EQ(sfOut->received.size(), 1u) << "an area of 0 is calculated";
    EXPECT_EQ(sfOut->received[0], classes::Counter::sfCount(0, 5000));
    EXPECT_EQ(heads.size(), 2u) << "taxes tell the detail table nothing";
    EXPECT_EQ(mxTable->received.size(), 2u);
}

TEST_F(Examination, APrepaymentDividesOnlyTheRateAndShowsTheEnginesRefusal) {
    vnl::f = false;
    examination::executeD(30, 240, 5.94, 2020, 3, 2025, 6, 1, 5, 1);
    ASSERT_EQ(tqOut->received.size(), 1u);
    EXPECT_EQ(tqOut->received[0], classes::Counter::tqCount(30, 240, 0.0594, 2020, 3, 2025, 6, 1, 5, 1).result());
    EXPECT_TRUE(errors.empty());

    // The prepayment month lies before the first repayment: the engine's message, and
    // the panel emptied beside it.
    examination::executeD(30, 240, 5.94, 2025, 1, 2020, 1, 0, 0, 0);
    ASSERT_EQ(tqOut->received.size(), 2u);
    EXPECT_EQ(tqOut->received[1], classes::Prepayment{});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], classes::Counter::tqCount(30, 240, 0.0594, 2025, 1, 2020, 1, 0, 0, 0).refusal());
}

TEST_F(Examination, WithoutAMainViewTheFirstRequestCalculatesAtOnce) {
    vnl::PanelRegistry::instance().remove("mainUI");
    examination::executeC(100, 5000);
    EXPECT_EQ(sfOut->received.size(), 1u);
    EXPECT_FALSE(vnl::f);
}

}  // namespace
