// The result tab bar: its start-up state, tab clicks and the slots they show, the jumps
// to the input side's forms, the shared method re-applied to the loan summary and the
// detail table, the panels it makes in its slots, and its drawing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "components/calculator_state.h"
#include "components/input_tabs.h"
#include "components/method_choice.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "engine/locale.h"
#include "figures.h"
#include "results/sf1.h"
#include "results/sf2.h"
#include "results/sf4.h"
#include "results/sy_out.h"
#include "results/tab_b.h"
#include "results/tq_out.h"
#include "results/zh_out.h"
#include "stage/calculators.h"
#include "support/pixels.h"
#include "surface/stage.h"
#include "ui/panel_b.h"

namespace {

using vnl::components::tabB;

// The input tab bar, recording what the result side asks of it.
struct FakeInputTabs : surface::DisplayObject, vnl::InputTabs {
    std::vector<std::pair<char, int>> calls;  // 's' setSelect, 'i' setIdx
    void setSelect(int val) override { calls.emplace_back('s', val); }
    void setIdx(int val) override { calls.emplace_back('i', val); }
};

// Stands in for the detail table in slot Out2.
struct FakeTable : surface::DisplayObject, vnl::MethodChoice, vnl::OutData<vnl::DetailSchedules> {
    std::vector<int> selected;
    void setSelect(int val) override { selected.push_back(val); }
    void outData(vnl::DetailSchedules value) override { schedules = std::move(value); }
    const vnl::DetailSchedules& outData() const override { return schedules; }
    vnl::DetailSchedules schedules;
};

class TabB : public ::testing::Test {
protected:
    surface::Stage stage;
    surface::DisplayObject* area = nullptr;
    tabB* bar = nullptr;
    FakeTable* table = nullptr;

    void SetUp() override {
        stage.run([&] {
            // As the stage lays out the right-hand panel.
            auto* panel = stage.root()->createChild<vnl::panelB>("panelB", 1);
            area = panel->createChild("container_mc", 10);
            bar = panel->createChild<tabB>("tabB", 5, *area, vnl::calculators());
            bar->setPosition(28, 9);
            table = area->createChild<FakeTable>("Out2", 2);
            table->setVisible(false);
            session().registry.set(vnl::keys::mxTable, table);
        });
    }
    vnl::Session& session() { return vnl::Session::of(stage); }

    FakeInputTabs& addTabA() {
        FakeInputTabs* tabs = nullptr;
        stage.run([&] {
            tabs = stage.root()->createChild<FakeInputTabs>("tabA", 2);
            session().registry.set(vnl::keys::tabA, tabs);
        });
        return *tabs;
    }
    // On the visible top of tab n, as a person clicks.
    void clickTab(int n) {
        const QPointF p = bar->tab(n)->localToGlobal({40, 10});
        stage.pointerMove(p);
        stage.tick();
        stage.pointerPress(p);
        stage.pointerRelease(p);
    }
    // `clicked`: shown by a tab click, which also records the tab.
    void expectShown(int n, bool clicked = true) {
        if (clicked) {
            EXPECT_EQ(bar->idx(), n);
        }
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(bar->slot(i), nullptr);
            EXPECT_EQ(bar->slot(i)->visible(), i == n);
            const surface::DisplayObject& t = *bar->tab(i);
            EXPECT_EQ(t.child("jb") == nullptr, i == n) << "only the selected tab has no click area";
            EXPECT_EQ(t.childAs<surface::TextField>("label")->color(), i == n ? 0xFF822Fu : 0x454545u);
        }
        EXPECT_DOUBLE_EQ(bar->child("_block")->x(), 88.5 * (n - 1) + 1);
        EXPECT_DOUBLE_EQ(bar->child("_block")->y(), 21);
    }
    template <class Panel>
    Panel* slotAs(int n) const {
        return dynamic_cast<Panel*>(bar->slot(n));
    }
};

TEST_F(TabB, StartsOnTheLoanTotalsWithAnEmptyLoanSummary) {
    EXPECT_EQ(session().registry.get(vnl::keys::tabB), bar);
    expectShown(1);
    auto* sy = slotAs<vnl::syOut>(1);
    ASSERT_NE(sy, nullptr);
    EXPECT_EQ(session().registry.get(vnl::keys::syOut), sy);
    for (const char* f : {"t1", "t2", "t3", "t4", "t5", "t6"}) EXPECT_EQ(resultstest::text(*sy, f), "") << f;
    EXPECT_NE(slotAs<vnl::sf4>(3), nullptr);
    EXPECT_NE(slotAs<vnl::tqOut>(4), nullptr);

    const char* const labels[] = {"本息总计", "每月本息", "税费结果", "提前还款"};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const surface::DisplayObject& t = *bar->tab(n);
        EXPECT_DOUBLE_EQ(t.x(), 89.0 * (n - 1));
        EXPECT_DOUBLE_EQ(t.y(), 0);
        const auto& label = *t.childAs<surface::TextField>("label");
        EXPECT_EQ(label.text(), QString::fromUtf8(labels[n - 1]));
        EXPECT_DOUBLE_EQ(label.x(), 18.5);
        EXPECT_DOUBLE_EQ(label.y(), 3.1);
    }
    // The panels of a fresh start, where they belong.
    struct Where {
        int slot;
        double x, y;
    };
    for (const Where& w : {Where{1, 55, 82}, Where{3, 55, 82}, Where{4, 55, 82}}) {
        EXPECT_DOUBLE_EQ(bar->slot(w.slot)->x(), w.x) << w.slot;
        EXPECT_DOUBLE_EQ(bar->slot(w.slot)->y(), w.y) << w.slot;
    }
}

TEST_F(TabB, TabClicksSwitchSlotsAndBringUpTheMatchingForm) {
    FakeInputTabs& tabA = addTabA();
    clickTab(1);  // the selected tab does not react
    expectShown(1);
    EXPECT_TRUE(tabA.calls.empty());

    struct Step {
        int tab;
        std::vector<std::pair<char, int>> form;  // what the input side is asked
    };
    const Step steps[] = {
        {2, {}}, {2, {}}, {3, {{'s', 4}, {'i', 4}}}, {4, {{'s', 5}, {'i', 5}}}, {1, {}}, {4, {{'s', 5}, {'i', 5}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tab);
        tabA.calls.clear();
        clickTab(s.tab);
        expectShown(s.tab);
        EXPECT_EQ(tabA.calls, s.form);
    }
}

TEST_F(TabB, WithoutAnInputTabBarTheTabsStillSwitch) {
    clickTab(3);
    expectShown(3);
    clickTab(4);
    expectShown(4);
    // An input tab bar that has gone is no more reached than one that never came.
    FakeInputTabs& tabA = addTabA();
    stage.run([&] { tabA.remove(); });
    clickTab(3);
    expectShown(3);
}

TEST_F(TabB, OpeningATabReappliesTheSharedMethod) {
    auto* sy = slotAs<vnl::syOut>(1);
    ASSERT_NE(sy, nullptr);
    // The method switched in the loan summary is the one the detail table shows next.
    const QPointF onRbn2 = sy->rbn(2).localToGlobal({-20, 2});
    stage.run([&] { bar->setSelect(1); });
    sy->setVisible(true);
    stage.pointerMove(onRbn2);
    stage.pointerPress(onRbn2);
    stage.pointerRelease(onRbn2);
    ASSERT_EQ(sy->id(), 1);
    table->selected.clear();
    clickTab(2);
    EXPECT_EQ(table->selected, std::vector<int>{1});

    // The detail table's choice, back in the loan summary.
    session().state._debj_ = 0;
    clickTab(1);
    EXPECT_EQ(sy->id(), 0);
    EXPECT_EQ(sy->rbn(1).state(), vnl::components::RadioOption::kSelected);

    // Tabs 3 and 4 leave both alone.
    session().state._debj_ = 1;
    table->selected.clear();
    clickTab(3);
    clickTab(4);
    EXPECT_TRUE(table->selected.empty());
    EXPECT_EQ(sy->id(), 0);

    // By program, as the calculate action selects.
    stage.run([&] { bar->setSelect(2); });
    EXPECT_EQ(table->selected, std::vector<int>{1});
    EXPECT_EQ(bar->idx(), 4) << "setSelect leaves the recorded tab to the click handler";
}

// The calculators as the table of calculators numbers them.
constexpr int kCommercial = 1, kCombination = 3, kTaxes = 4, kPrepayment = 5;

TEST_F(TabB, TheSummaryLinkOpensTheDetailTab) {
    for (int calculator : {kCommercial, kCombination}) {
        SCOPED_TRACE(calculator);
        stage.run([&] { bar->prepareFor(calculator); });
        session().state._debj_ = 1;
        table->selected.clear();
        const auto& item = *resultstest::field(*bar->slot(1), "item");
        const QPointF p = item.localToGlobal({10, 8});
        stage.pointerMove(p);
        stage.pointerPress(p);
        stage.pointerRelease(p);
        expectShown(2, false);
        EXPECT_EQ(table->selected, std::vector<int>{1});
    }
}

TEST_F(TabB, LoanSummariesReplaceEachOtherInTheFirstSlot) {
    session().state._debj_ = 1;
    stage.run([&] { bar->prepareFor(kCombination); });
    auto* zh = slotAs<vnl::zhOut>(1);
    ASSERT_NE(zh, nullptr);
    EXPECT_DOUBLE_EQ(zh->x(), 55);
    EXPECT_DOUBLE_EQ(zh->y(), 60);
    EXPECT_TRUE(zh->visible());
    EXPECT_EQ(zh->id(), 1) << "a new combination summary shows the method the detail table shows";
    EXPECT_EQ(session().registry.get(vnl::keys::syOut), nullptr);
    EXPECT_EQ(session().state._debj_, 1);
    // Switched in the combination summary, the detail table follows.
    const QPointF onRbn1 = zh->rbn(1).localToGlobal({-20, 2});
    stage.pointerMove(onRbn1);
    stage.pointerPress(onRbn1);
    stage.pointerRelease(onRbn1);
    ASSERT_EQ(zh->id(), 0);
    table->selected.clear();
    clickTab(2);
    EXPECT_EQ(table->selected, std::vector<int>{0});
    clickTab(1);
    session().state._debj_ = 1;

    // Made and loaded before its tab shows it: the shared choice survives.
    stage.run([&] { bar->prepareFor(kCommercial); });
    EXPECT_EQ(session().state._debj_, 1);
    auto* sy = slotAs<vnl::syOut>(1);
    ASSERT_NE(sy, nullptr);
    EXPECT_DOUBLE_EQ(sy->y(), 82);
    EXPECT_EQ(session().registry.get(vnl::keys::zhOut), nullptr);
    EXPECT_TRUE(sy->visible());
    EXPECT_EQ(sy->id(), 1) << "a new loan summary shows the method last chosen";

    // Calculators that show elsewhere, and numbers that name none, leave the slot alone.
    for (int other : {kTaxes, kPrepayment, 0, -1, 99}) {
        stage.run([&] { bar->prepareFor(other); });
        EXPECT_EQ(bar->slot(1), sy) << other;
    }
}

TEST_F(TabB, APrepaymentKeepsThePanelOfTheStart) {
    surface::DisplayObject* start = bar->slot(4);
    stage.run([&] { bar->prepareFor(kPrepayment); });
    expectShown(4, false);
    EXPECT_EQ(bar->slot(4), start);
}

TEST_F(TabB, EveryTaxCalculationGetsThePanelForTheHome) {
    auto isSf3 = [](surface::DisplayObject* p) { return p && p->child("rule1") != nullptr; };
    struct Case {
        int ys, mf, pt;
        const char* kind;
    };
    // A first-hand purchase has one panel, whatever the seller choice left behind.
    const Case cases[] = {{1, 0, 0, "sf1"}, {1, 1, 0, "sf2"}, {1, 1, 1, "sf3"}, {0, 1, 1, "sf4"}, {0, 0, 0, "sf4"}};
    vnl::CalculatorState& state = session().state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        state.ys = c.ys;
        state.mf = c.mf;
        state.pt = c.pt;
        surface::DisplayObject* before = bar->slot(3);
        stage.run([&] { bar->prepareFor(kTaxes); });
        surface::DisplayObject* panel = bar->slot(3);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel, before) << "a fresh panel for every calculation";
        const std::string kind = dynamic_cast<vnl::sf1*>(panel)   ? "sf1"
                                 : dynamic_cast<vnl::sf4*>(panel) ? "sf4"
                                 : dynamic_cast<vnl::sf2*>(panel) ? (isSf3(panel) ? "sf3" : "sf2")
                                                                  : "?";
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(session().registry.getAs<surface::DisplayObject>(vnl::keys::sfOut), panel);
        expectShown(3, false);
        EXPECT_DOUBLE_EQ(panel->x(), 55);
        EXPECT_DOUBLE_EQ(panel->y(), 82);
    }
    // The tax panels learn the kind of home when a result comes, not when they are made.
    state.ys = 1;
    state.mf = 0;
    stage.run([&] { bar->prepareFor(kTaxes); });
    auto* panel = slotAs<vnl::sf1>(3);
    ASSERT_NE(panel, nullptr);
    const classes::Taxes taxes = classes::Counter::sfCount(100, 10000);
    state.pt = 1;
    stage.run([&] { panel->outData(taxes); });
    const std::string nonOrdinary = resultstest::text(*panel, "t1");
    state.pt = 0;
    stage.run([&] { panel->outData(taxes); });
    EXPECT_NE(resultstest::text(*panel, "t1"), nonOrdinary);
}

TEST_F(TabB, FrameTabsAndTheStripUnderTheSelectedTab) {
    QImage img = stage.renderFull();
    // The bar at (28, 9) of the panel, the frame 21 below it.
    const int fx = 28, fy = 9 + 21;
    uitest::expectPixels(img, {{"frame, left edge", fx, fy + 200, 0xA0C832},
                               {"frame, right edge", fx + 401, fy + 200, 0xA0C832},
                               {"frame, bottom edge", fx + 200, fy + 371, 0xA0C832},
                               {"frame, top edge under tab 2", fx + 89 + 40, fy, 0xA0C832},
                               {"strip under tab 1", fx + 40, fy, 0xFFFFFE},
                               {"strip under tab 1", fx + 40, fy + 1, 0xFFFFFE},
                               {"frame face", fx + 10, fy + 3, 0xFFFFFF}});
    EXPECT_EQ(uitest::hex(uitest::rgbAt(img, fx + 10, fy + 369)), uitest::hex(0xFFF9EC)) << "face, bottom";

    // Label ink: orange on the selected tab, dark grey on the others.
    auto inkNear = [&](int tab, std::uint32_t rgb) {
        int hits = 0;
        for (int x = fx + 89 * (tab - 1) + 18; x < fx + 89 * (tab - 1) + 70; ++x)
            for (int y = 9 + 3; y < 9 + 21; ++y)
                if (uitest::channelDistance(uitest::rgbAt(img, x, y), rgb) < 24) ++hits;
        return hits;
    };
    EXPECT_GT(inkNear(1, 0xFF822F), 10);
    EXPECT_EQ(inkNear(2, 0xFF822F), 0);
    EXPECT_GT(inkNear(2, 0x454545), 10);
    // The selected tab's face is white, the others grey.
    EXPECT_LT(uitest::channelDistance(uitest::rgbAt(img, fx + 5, 9 + 19), 0xFFFFFF), 4);
    EXPECT_LT(uitest::channelDistance(uitest::rgbAt(img, fx + 89 + 5, 9 + 19), 0xEBEBEB), 12);

    clickTab(2);
    img = stage.renderFull();
    uitest::expectPixels(img, {{"strip under tab 2", fx + 89 + 40, fy, 0xFFFFFE},
                               {"frame, top edge under tab 1", fx + 40, fy, 0xA0C832}});
}

}  // namespace
