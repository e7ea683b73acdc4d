// The whole calculator from the keyboard: the tab order of a form with its focus
// outlines, Enter and Escape, the combo boxes' and options' keys, the tab switches on
// either side, and keys nobody takes.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "components/calculator_state.h"
#include "components/combo_box.h"
#include "components/drop_down_list.h"
#include "components/drop_down_row.h"
#include "components/face_button.h"
#include "components/message_window.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/rate_view.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "components/text_input.h"
#include "forms/area_price_form.h"
#include "forms/loan_form.h"
#include "forms/loan_total_form.h"
#include "forms/rate_field.h"
#include "forms/tab_a.h"
#include "forms/tip_button.h"
#include "rates/rate_lists.h"
#include "results/month_table.h"
#include "results/tab_b.h"
#include "stage/start_up.h"
#include "surface/stage.h"
#include "surface/text_field.h"

namespace {

using vnl::components::comboBox;
using vnl::components::textInput;

struct Keyboard : ::testing::Test {
    surface::Stage stage;
    std::vector<QString> commands;
    std::function<void(rates::RateData)> settle;
    std::unique_ptr<vnl::CalculatorStartUp> calculator;

    surface::ManualClock clock;

    void SetUp() override {
        stage.setClock(clock.source());
        stage.setShellCommandHandler([this](const QString& c, const QString& a) {
            if (c == QLatin1String("ffish_run")) commands.push_back(a);
        });
        calculator = std::make_unique<vnl::CalculatorStartUp>(
            stage, [this](std::function<void(rates::RateData)> done) { settle = std::move(done); },
            QStringLiteral("https://example.org/help"));
        calculator->start();
        settle(rates::fromBuiltin());
        stage.runDeferred();
        commands.clear();
    }

    vnl::Session& session() { return vnl::Session::of(stage); }
    vnl::forms::LoanForm& loanForm() {
        return *dynamic_cast<vnl::forms::LoanForm*>(stage.find("mainUI.panelA.container_mc.panel"));
    }
    vnl::forms::AreaPriceForm& byArea() {
        return *dynamic_cast<vnl::forms::AreaPriceForm*>(loanForm().subForm());
    }
    vnl::components::tabA& inputTabs() {
        return *dynamic_cast<vnl::components::tabA*>(stage.find("mainUI.panelA.tab1"));
    }
    vnl::components::tabB& resultTabs() {
        return *dynamic_cast<vnl::components::tabB*>(stage.find("mainUI.panelB.tabB"));
    }
    surface::DisplayObject* sumbit() { return stage.find("mainUI.panelA.sumbit"); }
    vnl::components::window* message() {
        return dynamic_cast<vnl::components::window*>(
            vnl::StageLayers::win(stage)->childAt(vnl::components::window::kDepth));
    }
    vnl::components::list* openList() { return session().registry.get(vnl::keys::_list); }

    bool key(int k, int modifiers = 0, const QString& text = {}) { return stage.keyPress(k, modifiers, text); }
    void type(const QString& keys) {
        for (QChar c : keys) key(0, 0, QString(c));
    }
    void hover(const surface::DisplayObject& o) {
        stage.pointerMove(o.localToGlobal(o.bounds().center()));
        stage.tick();
    }
    void click(const surface::DisplayObject& o) {
        hover(o);
        const QPointF at = o.localToGlobal(o.bounds().center());
        stage.pointerPress(at);
        stage.pointerRelease(at);
    }

    // 100 m² at 8000 yuan typed in and calculated with Enter; the result side slides open.
    void calculateByKeys() {
        ASSERT_TRUE(stage.setFocus(byArea().t1().input()));
        type(QStringLiteral("100"));
        key(Qt::Key_Tab);
        type(QStringLiteral("8000"));
        key(Qt::Key_Enter);
        for (int i = 0; i < 120; ++i) {
            clock.advance(1000 / surface::Stage::kFramesPerSecond);
            stage.tick();
        }
    }

    // The focus indicators shown now: green glows of the inputs, outlines of the rest.
    std::vector<const surface::DisplayObject*> shownIndicators(const std::vector<surface::DisplayObject*>& controls) {
        std::vector<const surface::DisplayObject*> out;
        for (surface::DisplayObject* c : controls) {
            if (auto* field = dynamic_cast<surface::TextField*>(c)) {
                if (static_cast<textInput*>(field->parent())->focusGlow()->visible()) out.push_back(c);
            } else if (c->child("focusRing")->visible()) {
                out.push_back(c);
            }
        }
        return out;
    }
};

TEST_F(Keyboard, TabVisitsTheCommercialFormInReadingOrderWithOneIndicatorAtATime) {
    vnl::forms::AreaPriceForm& form = byArea();
    const std::vector<surface::DisplayObject*> want = {
        &loanForm().rbn1(), form.t1().input(), form.t2().input(), &form.cb1(), &form.cb2(), form.t3().input(),
        sumbit()};
    EXPECT_EQ(stage.focusOrder(), want);
    EXPECT_TRUE(shownIndicators(want).empty());
    for (surface::DisplayObject* o : want) {
        key(Qt::Key_Tab);
        EXPECT_EQ(stage.focusObject(), o) << o->path();
        EXPECT_EQ(shownIndicators(want), std::vector<const surface::DisplayObject*>{o}) << o->path();
    }
    key(Qt::Key_Tab);
    EXPECT_EQ(stage.focusObject(), want.front());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(stage.focusObject(), want.back());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(stage.focusObject(), want[want.size() - 2]);
    stage.setFocusObject(nullptr);
    EXPECT_TRUE(shownIndicators(want).empty()) << "the outline goes with the focus";
}

TEST_F(Keyboard, TheModeOptionsMoveByArrowsAndTheFocusStaysOnTheChoice) {
    ASSERT_TRUE(stage.setFocusObject(&loanForm().rbn1()));
    key(Qt::Key_Right);
    EXPECT_EQ(session().state.style, 1);
    ASSERT_NE(dynamic_cast<vnl::forms::LoanTotalForm*>(loanForm().subForm()), nullptr) << "as a click: rebuilt";
    EXPECT_EQ(stage.focusObject(), &loanForm().rbn2());
    key(Qt::Key_Tab);
    auto* byTotal = dynamic_cast<vnl::forms::LoanTotalForm*>(loanForm().subForm());
    EXPECT_EQ(stage.focusObject(), byTotal->t1().input());
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Left);
    EXPECT_EQ(session().state.style, 0);
    EXPECT_EQ(stage.focusObject(), &loanForm().rbn1());
}

TEST_F(Keyboard, EnterCalculatesAsTheButtonDoesAndTheMessageWindowTakesTheKeys) {
    textInput& area = byArea().t1();
    ASSERT_TRUE(stage.setFocus(area.input()));
    area.setText(QString());
    EXPECT_TRUE(key(Qt::Key_Return));
    stage.runLoadSteps();
    vnl::components::window* w = message();
    ASSERT_NE(w, nullptr) << "the empty area is refused, as a click would have it";
    EXPECT_EQ(stage.focusObject(), w->okButton());
    EXPECT_TRUE(w->okButton()->child("focusRing")->visible());
    // Modal: typing, Tab and Ctrl+Tab reach nothing behind.
    type(QStringLiteral("12"));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(area.text(), "");
    EXPECT_EQ(inputTabs().idx(), 1);
    EXPECT_EQ(stage.focusObject(), w->okButton());

    for (int closer : {Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        SCOPED_TRACE(closer);
        if (!message()) {
            key(Qt::Key_Enter);
            stage.runLoadSteps();
        }
        ASSERT_NE(message(), nullptr);
        key(closer);
        EXPECT_EQ(message(), nullptr);
        EXPECT_EQ(stage.focusObject(), area.input()) << "the focus goes back where it was";
    }

    type(QStringLiteral("100"));
    key(Qt::Key_Tab);
    type(QStringLiteral("8000"));
    EXPECT_TRUE(commands.empty());
    key(Qt::Key_Enter);
    stage.runLoadSteps();
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(commands, std::vector<QString>{QStringLiteral("open")}) << "the first calculation opens the results";

    // Space on the focused calculate button presses it too.
    session().state.f = false;
    ASSERT_TRUE(stage.setFocusObject(sumbit()));
    byArea().t1().setText(QString());
    key(Qt::Key_Space);
    stage.runLoadSteps();
    EXPECT_NE(message(), nullptr);
}

TEST_F(Keyboard, TheTermListOpensAtTenYearsAndEnterPicksThereInsteadOfCalculating) {
    comboBox& term = byArea().cb2();
    ASSERT_EQ(term.label(), "10年(120期)");
    ASSERT_TRUE(stage.setFocusObject(&term));
    key(Qt::Key_Down, Qt::AltModifier);
    vnl::components::list* l = openList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->marked(), 9);
    EXPECT_TRUE(l->row(9)->over());
    key(Qt::Key_Down);
    key(Qt::Key_Enter);
    EXPECT_EQ(openList(), nullptr);
    EXPECT_EQ(term.label(), "11年(132期)");
    EXPECT_EQ(session().state.qs, 10);
    EXPECT_EQ(message(), nullptr) << "Enter picked; it did not calculate";
    // Closed: the arrows step the choice as picks, each with its effect.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(session().state.qs, 8);
    EXPECT_EQ(term.label(), "9年(108期)");
    // Escape closes the open list only.
    key(Qt::Key_Space);
    ASSERT_NE(openList(), nullptr);
    key(Qt::Key_Escape);
    EXPECT_EQ(openList(), nullptr);
    EXPECT_EQ(session().state.qs, 8);
    EXPECT_EQ(stage.focusObject(), &term);
}

TEST_F(Keyboard, EscapeClosesTheRateViewAndTheHelpTip) {
    vnl::forms::RateField& rate = byArea().rate();
    click(rate.button());
    ASSERT_NE(session().registry.get(vnl::keys::lvTable), nullptr);
    const QString typed = byArea().t3().text();
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(session().registry.get(vnl::keys::lvTable), nullptr);
    EXPECT_EQ(byArea().t3().text(), typed);

    auto* help = dynamic_cast<vnl::forms::TipButton*>(byArea().child("help1"));
    ASSERT_NE(help, nullptr);
    hover(*help);
    ASSERT_TRUE(help->help() && help->help()->tip());
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(help->help()->tip(), nullptr);
    EXPECT_FALSE(key(Qt::Key_Escape)) << "nothing left to close";
}

TEST_F(Keyboard, CtrlTabSwitchesTheInputTabsAndOnTheResultSideTheResultTabs) {
    const struct {
        int key, modifiers, tab;
    } inputs[] = {{Qt::Key_Tab, Qt::ControlModifier, 2},
                  {Qt::Key_PageDown, Qt::ControlModifier, 3},
                  {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
                  {Qt::Key_PageUp, Qt::ControlModifier, 1},
                  {Qt::Key_PageUp, Qt::ControlModifier, 5},
                  {Qt::Key_Tab, Qt::ControlModifier, 1}};
    for (const auto& c : inputs) {
        EXPECT_TRUE(key(c.key, c.modifiers));
        EXPECT_EQ(inputTabs().idx(), c.tab);
    }

    // A first calculation slides the result side into sight.
    calculateByKeys();
    ASSERT_EQ(message(), nullptr);

    // A press on the result tab bar puts the keyboard on the result side.
    vnl::components::tabB& bar = resultTabs();
    ASSERT_EQ(stage.pointerTargetAt(bar.tab(2)->jb()->localToGlobal(bar.tab(2)->jb()->bounds().center())),
              bar.tab(2)->jb());
    click(*bar.tab(2)->jb());
    EXPECT_EQ(stage.focusObject(), &bar);
    EXPECT_TRUE(bar.child("focusRing")->visible());
    EXPECT_EQ(bar.idx(), 2);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(bar.idx(), 3);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(bar.idx(), 4);
    EXPECT_EQ(bar.shownPanel(), bar.slot(4));
    // The keys the bar leaves go to the panel on show; Enter calculates nothing here.
    std::vector<int> heard;
    bar.shownPanel()->setOnKey([&heard](int k, int, const QString&) {
        heard.push_back(k);
        return k == Qt::Key_Down;
    });
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_FALSE(key(Qt::Key_Return));
    EXPECT_EQ(heard, (std::vector<int>{Qt::Key_Down, Qt::Key_Return}));
    EXPECT_EQ(message(), nullptr);
}

// A press on the detail table puts the unfocused keys on the result side: they scroll the
// table by a row, a window and to either end. A press on the input side takes them back.
TEST_F(Keyboard, ThePressedSideTakesTheKeysAndTheDetailTableScrollsByThem) {
    calculateByKeys();
    vnl::components::tabB& bar = resultTabs();
    click(*bar.tab(2)->jb());
    auto* detail = bar.shownPanel();
    auto* months = dynamic_cast<vnl::components::table*>(detail->child("table"));
    ASSERT_NE(months, nullptr);
    ASSERT_GT(months->contentHeight(), months->windowHeight()) << "120 months do not fit";

    // A press on the table's rows, off any control: nothing holds the focus then.
    const QPointF onRows = months->localToGlobal({100, 30});
    stage.pointerMove(onRows);
    stage.pointerPress(onRows);
    stage.pointerRelease(onRows);
    const double row = vnl::components::table::kRowHeight;
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_DOUBLE_EQ(months->offset(), row);
    EXPECT_TRUE(key(Qt::Key_End));
    EXPECT_DOUBLE_EQ(months->offset(), months->contentHeight() - months->windowHeight());
    EXPECT_TRUE(key(Qt::Key_Home));
    EXPECT_DOUBLE_EQ(months->offset(), 0);
    EXPECT_TRUE(key(Qt::Key_PageDown));
    EXPECT_GE(months->offset(), months->windowHeight() - row);

    // Back on the input side, Enter calculates again (and Down scrolls nothing).
    const double kept = months->offset();
    click(loanForm().rbn1());
    stage.setFocusObject(nullptr);
    key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(months->offset(), kept);
}

TEST_F(Keyboard, KeysNobodyTakesChangeNothing) {
    const std::vector<surface::DisplayObject*> focuses = {nullptr, &loanForm().rbn1(), &byArea().cb1(), sumbit(),
                                                          &resultTabs()};
    const struct {
        int key, modifiers;
        QString text;
    } keys[] = {{Qt::Key_F5, 0, {}},           {Qt::Key_X, 0, QStringLiteral("x")}, {Qt::Key_Insert, 0, {}},
                {Qt::Key_Up, Qt::ControlModifier, {}}, {Qt::Key_Escape, 0, {}},    {Qt::Key_Home, 0, {}},
                {Qt::Key_PageDown, 0, {}}};
    for (surface::DisplayObject* focus : focuses) {
        SCOPED_TRACE(focus ? focus->path() : "no focus");
        stage.setFocusObject(focus);
        const QString before = stage.dump();
        const auto state = session().state.qs;
        for (const auto& k : keys) {
            // A closed combo box's Home chooses its first item.
            if (focus == &byArea().cb1() && k.key == Qt::Key_Home) continue;
            EXPECT_FALSE(key(k.key, k.modifiers, k.text)) << k.key;
        }
        EXPECT_EQ(stage.dump(), before);
        EXPECT_EQ(session().state.qs, state);
        EXPECT_EQ(stage.focusObject(), focus);
    }
}

}  // namespace
