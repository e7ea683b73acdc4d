// The prepayment form: its fresh look, the two kinds of prepayment, the month fields and
// the rate picked for the month of the first repayment.
#include <gtest/gtest.h>

#include <cmath>

#include "components/combo_box.h"
#include "components/drop_down_list.h"
#include "components/drop_down_row.h"
#include "components/lv_table.h"
#include "components/panel_keys.h"
#include "components/radio_option.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "components/text_input.h"
#include "components/title_button.h"
#include "forms/date_cell.h"
#include "forms/date_table.h"
#include "forms/form_keys.h"
#include "forms/month_field.h"
#include "components/small_button.h"
#include "forms/tqhk.h"
#include "month_form_stage.h"
#include "support/pixels.h"

namespace {

using formtest::builtin;
using formtest::kLong;
using formtest::kShort;
using vnl::calculatorState;

struct Tqhk : formtest::MonthFormStage {
    vnl::tqhk* form = nullptr;
    void SetUp() override {
        MonthFormStage::SetUp();
        form = build<vnl::tqhk>({15, 12});
    }
    vnl::dateTable* picker() const { return session().registry.getAs<vnl::dateTable>(vnl::keys::dateTable); }
    vnl::dateTable* openPicker(vnl::MonthField& field) {
        clickOn(*field.child("hit"));
        stage.tick();
        return picker();
    }
    // Chooses a term the way a person does: open the list, click the row.
    void chooseTerm(int index) {
        clickOn(*form->cb1()->hit());
        auto* open = session().registry.getAs<vnl::components::list>(vnl::keys::_list);
        ASSERT_NE(open, nullptr);
        clickOn(*open->row(index));
        stage.tick();
    }
    // Picks a year and month in the first-repayment picker, paging as needed.
    void pickFirstRepayment(int year, int month) {
        vnl::dateTable* p = openPicker(*form->dateSel1());
        ASSERT_NE(p, nullptr);
        while (year < p->middleYear() - 2) clickOn(*p->prev()), stage.tick();
        while (year > p->middleYear() + 2) clickOn(*p->next()), stage.tick();
        clickOn(*p->yearCell(year - p->middleYear() + 2));
        clickOn(*p->monthCell(month - 1));
        stage.tick();
    }
};

TEST_F(Tqhk, AFreshFormShowsTheStateTheClockAndOneTimePrepayment) {
    EXPECT_EQ(session().registry.get(vnl::keys::tqhk), form);
    EXPECT_EQ(form->t2()->text(), "0");
    EXPECT_EQ(form->cb1()->label(), "10年(120期)");
    EXPECT_EQ(form->t3()->text(), "7.20");
    EXPECT_EQ(session().lvInput.get(), form->t3());
    EXPECT_EQ(form->dateSel1()->text(), "2026年5月");
    EXPECT_EQ(form->dateSel2()->text(), "2036年5月");
    EXPECT_TRUE(form->rbn(1)->selected());
    EXPECT_FALSE(form->rbn(2)->selected());
    EXPECT_TRUE(form->rbn(3)->selected());
    EXPECT_TRUE(form->block()->visible());
    EXPECT_EQ(form->t1()->text(), "0");
    EXPECT_FALSE(form->t1()->isEnabled());
}

TEST_F(Tqhk, MonthFieldsAreThisMonthAndTenYearsOnAtEveryBuild) {
    const struct {
        vnl::YearMonth now;
        QString first, second;
    } cases[] = {
        {{2030, 12}, QStringLiteral("2030年12月"), QStringLiteral("2040年12月")},
        {{2027, 1}, QStringLiteral("2027年1月"), QStringLiteral("2037年1月")},
    };
    for (const auto& c : cases) {
        session().fixThisMonth(c.now);
        form = build<vnl::tqhk>({15, 12});
        EXPECT_EQ(form->dateSel1()->text(), c.first);
        EXPECT_EQ(form->dateSel2()->text(), c.second);
        EXPECT_EQ(form->dateSel1()->year(), c.now.year);
        EXPECT_EQ(form->dateSel1()->month(), c.now.month);
        EXPECT_EQ(form->dateSel2()->year(), c.now.year + 10);
        EXPECT_EQ(form->dateSel2()->month(), c.now.month);
    }
}

TEST_F(Tqhk, OneTimeKeepsThePartialAmountOutOfReach) {
    surface::TextField& amount = *form->t1()->input();
    EXPECT_EQ(amount.color(), 0xCCCCCCu) << "greyed";
    typeInto(amount, QStringLiteral("5"));
    EXPECT_FALSE(amount.hasFocus());
    EXPECT_EQ(amount.text(), "0");
    const auto order = stage.tabOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), &amount), 0);
    // The handling options lie under the cover.
    clickOn(*form->rbn(4)->child("hit"));
    EXPECT_EQ(session().state.clfs, 0);
    EXPECT_TRUE(form->rbn(3)->selected());
}

TEST_F(Tqhk, PartialPrepaymentOpensTheAmountAndTheHandling) {
    clickOn(*form->rbn(2)->child("hit"));
    EXPECT_EQ(session().state.ychq, 1);
    EXPECT_TRUE(form->t1()->isEnabled());
    EXPECT_FALSE(form->block()->visible());
    EXPECT_EQ(form->t1()->input()->color(), 0x000000u);
    // First in the tab order.
    ASSERT_FALSE(stage.tabOrder().empty());
    EXPECT_EQ(stage.tabOrder().front(), form->t1()->input());

    typeInto(*form->t1()->input(), QStringLiteral("50000"));
    EXPECT_EQ(form->t1()->text(), "50,000");
    type(QStringLiteral("1"));
    EXPECT_EQ(form->t1()->text(), "500,001");
    EXPECT_EQ(session().state.bfzj, classes::Value("500,001"));

    clickOn(*form->rbn(4)->child("hit"));
    EXPECT_EQ(session().state.clfs, 1);
    EXPECT_TRUE(form->rbn(4)->selected());
    EXPECT_FALSE(form->rbn(4)->clickable()) << "the chosen option ignores clicks";

    // Back to one-time, tab left and re-entered: the greyed field shows the amount.
    clickOn(*form->rbn(1)->child("hit"));
    EXPECT_EQ(session().state.ychq, 0);
    EXPECT_EQ(form->t1()->text(), "500,001");
    EXPECT_FALSE(form->t1()->isEnabled());
    form = build<vnl::tqhk>({15, 12});
    EXPECT_EQ(form->t1()->text(), "500,001");
    EXPECT_FALSE(form->t1()->isEnabled());
    EXPECT_TRUE(form->rbn(4)->selected()) << "the handling survives the rebuild";
}

TEST_F(Tqhk, AnOptionClickClosesAnOpenTermList) {
    clickOn(*form->cb1()->hit());
    ASSERT_NE(session().registry.get(vnl::keys::_list), nullptr);
    clickOn(*form->rbn(2)->child("hit"));
    EXPECT_EQ(session().registry.get(vnl::keys::_list), nullptr);
    EXPECT_EQ(session().state.ychq, 1);
}

TEST_F(Tqhk, TheFirstRepaymentMonthPicksThePeriodsRate) {
    // Figures from the built-in tables: record 5 is 2006.4.28, record 1 2007.7.21, record 7
    // 2005.1.1-3.16 (one level, no middle band).
    const struct {
        int year, month, term;
        QString rate;
        const char* what;
    } cases[] = {
        {2006, 6, 9, builtin(5, true, kLong), "June 2006, 10 years: the lower level of 2006.4.28"},
        {2007, 10, 9, builtin(1, false, kLong), "October 2007: the upper level of 2007.7.21"},
        {2005, 1, 9, builtin(7, false, kLong), "January 2005, 10 years"},
        {2005, 1, 3, builtin(7, false, kShort), "January 2005, 4 years: the short band stands in"},
        {2005, 2, 3, builtin(7, false, kShort), "February 2005: still 2005.1.1-3.16, not the period before"},
    };
    ASSERT_EQ(cases[0].rate, "5.75");
    ASSERT_EQ(cases[1].rate, "7.38");
    ASSERT_EQ(cases[2].rate, "5.31");
    ASSERT_EQ(cases[3].rate, "4.95");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form = build<vnl::tqhk>({15, 12});
        chooseTerm(c.term);
        pickFirstRepayment(c.year, c.month);
        EXPECT_EQ(form->dateSel1()->year(), c.year);
        EXPECT_EQ(form->dateSel1()->month(), c.month);
        EXPECT_EQ(form->t3()->text(), c.rate);
        EXPECT_EQ(session().state.qs, 9) << "the term chosen here is not kept";
    }
}

TEST_F(Tqhk, OpeningAndClosingThePickerLeavesTheFieldAndATypedRate) {
    typeInto(*form->t3()->input(), QStringLiteral("4.5"));
    EXPECT_EQ(form->t3()->text(), "4.5");
    vnl::dateTable* p = openPicker(*form->dateSel1());
    ASSERT_NE(p, nullptr);
    clickOn(*p->closeButton());
    stage.tick();
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(form->t3()->text(), "4.5");
    EXPECT_EQ(form->dateSel1()->text(), "2026年5月");
    // The same from the keyboard, with the marked month moved about before Escape.
    ASSERT_TRUE(stage.setFocusObject(form->dateSel1()));
    stage.keyPress(Qt::Key_Space);
    ASSERT_NE(picker(), nullptr);
    stage.keyPress(Qt::Key_PageUp);
    stage.keyPress(Qt::Key_Left);
    stage.keyPress(Qt::Key_Escape);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(form->t3()->text(), "4.5");
    EXPECT_EQ(form->dateSel1()->text(), "2026年5月");
}

TEST_F(Tqhk, EnterInThePickerPicksTheMonthAndItsRateAsAClickWould) {
    chooseTerm(9);
    ASSERT_TRUE(stage.setFocusObject(form->dateSel1()));
    stage.keyPress(Qt::Key_Enter);
    ASSERT_NE(picker(), nullptr);
    // From May 2026 to June 2006: twenty years and eleven months back.
    for (int i = 0; i < 20; ++i) stage.keyPress(Qt::Key_PageUp);
    stage.keyPress(Qt::Key_Right);
    stage.keyPress(Qt::Key_Enter);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(form->dateSel1()->text(), "2006年6月");
    EXPECT_EQ(form->t3()->text(), builtin(5, true, kLong)) << "as the clicks in the table of periods";
}

TEST_F(Tqhk, PagingTheYearsLeavesTheFieldAndTheRate) {
    vnl::dateTable* p = openPicker(*form->dateSel1());
    ASSERT_NE(p, nullptr);
    form->t3()->setText(QStringLiteral("6.66"));
    clickOn(*p->prev());
    EXPECT_EQ(p->txt()->text(), "2021年5月");
    EXPECT_EQ(form->dateSel1()->year(), 2026);
    EXPECT_EQ(form->dateSel1()->text(), "2026年5月");
    EXPECT_EQ(form->t3()->text(), "6.66");
    // The prepayment month's picker never touches the rate.
    clickOn(*p->closeButton());
    p = openPicker(*form->dateSel2());
    clickOn(*p->monthCell(0));
    EXPECT_EQ(form->dateSel2()->text(), "2036年1月");
    EXPECT_EQ(form->t3()->text(), "6.66");
}

TEST_F(Tqhk, TermChangesTakeTheBandRate) {
    const struct {
        int term;
        std::size_t band;
    } cases[] = {{2, kShort}, {3, formtest::kMiddle}, {4, formtest::kMiddle}, {5, kLong}};
    for (const auto& c : cases) {
        chooseTerm(c.term);
        // Built with list item 2, the upper level of 2007.7.21.
        EXPECT_EQ(form->t3()->text(), builtin(1, false, c.band)) << c.term;
    }
}

TEST_F(Tqhk, AShortRateListLeavesTheRateFieldEmpty) {
    // A feed of two items: no default rates and no item 2.
    rates::RateList two = {
        {QStringLiteral("7.00"), QStringLiteral("7.50"), QStringLiteral("7.20"), QStringLiteral("2008.3.1上限")},
        {QStringLiteral("6.00"), QStringLiteral("6.50"), QStringLiteral("6.20"), QStringLiteral("2008.3.1下限")}};
    session().state.initialise(rates::fromCache(two, two));
    form = build<vnl::tqhk>({15, 12});
    EXPECT_EQ(form->t3()->text(), "");
    chooseTerm(2);
    EXPECT_EQ(form->t3()->text(), "");
    // From 2007.9 on the pick wants item 2, which the list lacks: its last item instead.
    pickFirstRepayment(2026, 5);
    EXPECT_EQ(form->t3()->text(), "6.00");
}

TEST_F(Tqhk, TheRateButtonOpensTheCommercialTableAboveIt) {
    clickOn(*form->btn());
    stage.tick();
    auto* view = vnl::StageLayers::win(stage)->childAs<vnl::LvTable>(vnl::LvTable::kName);
    ASSERT_NE(view, nullptr);
    const QPointF at = form->btn()->localToGlobal({0, 0}) + QPointF(-220, -80);
    EXPECT_EQ(view->localToGlobal({0, 0}), at);
    EXPECT_EQ(session().lvInput.get(), form->t3());
}

TEST_F(Tqhk, HelpButtonsShowTheirTipsWhileThePointerRestsOnThem) {
    const struct {
        const char* button;
        QPointF offset;
        QString text;
    } cases[] = {
        {"help1", {-42, 0}, QStringLiteral("指贷款的时间")},
        {"help", {-145, 0}, vnl::tqhk::kRateHelp},
        {"btn", {-25, -40}, QStringLiteral("利率")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        surface::DisplayObject& button = *form->child(c.button);
        const int before = form->childCount();
        stage.pointerMove(button.localToGlobal({5, 5}));
        ASSERT_EQ(form->childCount(), before + 1);
        surface::DisplayObject* tip = form->childAt(form->nextHighestDepth() - 1);
        EXPECT_EQ(tip->childAs<surface::TextField>("txt")->text(), c.text);
        // A tip starts 16 right of and below its anchor.
        EXPECT_EQ(QPointF(tip->x(), tip->y()), QPointF(button.x() + c.offset.x() + 16, button.y() + c.offset.y() + 16));
        stage.pointerMove({5, 5});
        EXPECT_EQ(form->childCount(), before);
    }
}

TEST_F(Tqhk, LooksAsLaidOut) {
    const QImage img = stage.renderFull();
    save("tqhk_fresh");
    const QPointF origin = form->localToGlobal({0, 0});
    const auto px = [&](double x, double y) {
        return uitest::rgbAt(img, static_cast<int>(origin.x() + x), static_cast<int>(origin.y() + y));
    };
    // The cover lightens what lies beneath it; a white field box stays white.
    EXPECT_EQ(uitest::hex(px(100, 15)), "#FFFFFF") << "inside the loan amount box";
    EXPECT_EQ(uitest::hex(px(form->rbn(1)->x() - 51.1 + 5.5, form->rbn(1)->y() - 1.4 + 5.5)), "#88BB00")
        << "the chosen option's mark";
    EXPECT_NE(uitest::hex(px(form->rbn(2)->x() - 51.1 + 5.5, form->rbn(2)->y() - 1.4 + 5.5)), "#88BB00");
}

// ---- keyboard ----------------------------------------------------------------------------

TEST_F(Tqhk, TabVisitsTheControlsInReadingOrderThePartialAmountFirstWhileItCounts) {
    const auto walk = [&](const std::vector<surface::DisplayObject*>& want) {
        EXPECT_EQ(stage.focusOrder(), want);
        stage.setFocusObject(nullptr);
        for (surface::DisplayObject* o : want) {
            stage.keyPress(Qt::Key_Tab);
            EXPECT_EQ(stage.focusObject(), o) << o->path();
        }
        stage.keyPress(Qt::Key_Tab);
        EXPECT_EQ(stage.focusObject(), want.front()) << "round again";
        stage.keyPress(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(stage.focusObject(), want.back()) << "and back";
    };
    {
        SCOPED_TRACE("one-time: the amount and the covered handling are passed by");
        walk({form->t2()->input(), form->cb1(), form->dateSel1(), form->t3()->input(), form->dateSel2(),
              form->cb2(), form->rbn(1), form->planButton(), form->t4()->input()});
    }
    clickOn(*form->rbn(2)->child("hit"));
    {
        SCOPED_TRACE("partial");
        walk({form->t1()->input(), form->t2()->input(), form->cb1(), form->dateSel1(), form->t3()->input(),
              form->dateSel2(), form->cb2(), form->rbn(2), form->planButton(), form->t4()->input(), form->rbn(3)});
    }
}

TEST_F(Tqhk, ArrowsMoveTheChoiceOfAnOptionGroupAsClicksWouldButNotUnderTheCover) {
    ASSERT_TRUE(stage.setFocusObject(form->rbn(1)));
    EXPECT_TRUE(form->rbn(1)->child("focusRing")->visible());
    EXPECT_TRUE(stage.keyPress(Qt::Key_Left));
    EXPECT_EQ(session().state.ychq, 0) << "nothing before the first option";
    stage.keyPress(Qt::Key_Down);
    EXPECT_EQ(session().state.ychq, 1);
    EXPECT_TRUE(form->rbn(2)->selected());
    EXPECT_TRUE(form->t1()->isEnabled()) << "as a click: the amount opens";
    EXPECT_EQ(stage.focusObject(), form->rbn(2)) << "the focus follows the choice";
    EXPECT_FALSE(form->rbn(1)->child("focusRing")->visible());
    EXPECT_TRUE(form->rbn(2)->child("focusRing")->visible());
    stage.keyPress(Qt::Key_Right);
    EXPECT_EQ(session().state.ychq, 1) << "nothing after the last";

    // The handling, uncovered now.
    ASSERT_TRUE(stage.setFocusObject(form->rbn(3)));
    stage.keyPress(Qt::Key_Right);
    EXPECT_EQ(session().state.clfs, 1);
    EXPECT_EQ(stage.focusObject(), form->rbn(4));
    stage.keyPress(Qt::Key_Up);
    EXPECT_EQ(session().state.clfs, 0);

    // Back to one-time from the keyboard: the cover comes, and the handling options can
    // no longer take the focus.
    ASSERT_TRUE(stage.setFocusObject(form->rbn(2)));
    stage.keyPress(Qt::Key_Up);
    EXPECT_EQ(session().state.ychq, 0);
    EXPECT_TRUE(form->block()->visible());
    EXPECT_FALSE(stage.setFocusObject(form->rbn(3)));
    EXPECT_FALSE(stage.setFocusObject(form->rbn(4)));
    EXPECT_EQ(session().state.clfs, 0);
}

// The running loan's method: 等额本息 unless chosen otherwise, by the list or by keys, and
// the request carries it with everything else the form reads.
TEST_F(Tqhk, TheRunningLoansMethodIsChosenByListOrKeysAndRequested) {
    ASSERT_NE(form->cb2(), nullptr);
    EXPECT_EQ(form->request().method, classes::Method::EqualInstallment) << "the method the form always assumed";
    const auto& items = form->cb2()->dataProvider();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].label, QStringLiteral("等额本息"));
    EXPECT_EQ(items[1].label, QStringLiteral("等额本金"));

    ASSERT_TRUE(stage.setFocusObject(form->cb2()));
    EXPECT_TRUE(stage.keyPress(Qt::Key_Down));
    EXPECT_EQ(form->request().method, classes::Method::EqualPrincipal);
    EXPECT_TRUE(stage.keyPress(Qt::Key_Up));
    EXPECT_EQ(form->request().method, classes::Method::EqualInstallment);

    clickOn(*form->cb2()->hit());
    auto* open = session().registry.getAs<vnl::components::list>(vnl::keys::_list);
    ASSERT_NE(open, nullptr);
    clickOn(*open->row(1));
    stage.tick();
    const classes::PrepayRequest r = form->request();
    EXPECT_EQ(r.method, classes::Method::EqualPrincipal);
    // The rest of the request is what it was: the method changes nothing else.
    form->t2()->setText("300,000");
    EXPECT_DOUBLE_EQ(form->request().loan, 30);
    EXPECT_EQ(form->request().method, classes::Method::EqualPrincipal);
}

// It stands in the free room right of the first heading, clear of the rule above and of
// the options below, and its label is the row's.
TEST_F(Tqhk, TheMethodStandsRightOfTheFirstHeading) {
    const QRectF box = form->cb2()->bounds(form);
    EXPECT_GT(box.top(), 130.8) << "below the rule";
    EXPECT_LT(box.bottom(), 168.3) << "above the first option";
    EXPECT_LE(box.right(), 264) << "inside the form";
    const QRectF heading = form->child("heading1")->bounds(form);
    const auto* label = dynamic_cast<const surface::TextField*>(form->child("cb2Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("原还款方式"));
    EXPECT_GT(label->x(), heading.right());
    EXPECT_GE(box.left(), label->x() + label->textWidth()) << "the label runs into its box";
}

// The penalty: 0 until typed, read in percent; a field left empty asks for none, and
// what is not a number reaches the check as such.
TEST_F(Tqhk, ThePenaltyIsAnOptionalPercentage) {
    ASSERT_NE(form->t4(), nullptr);
    EXPECT_EQ(form->t4()->text(), QStringLiteral("0"));
    const struct {
        const char* typed;
        double want;
    } cases[] = {{"0", 0}, {"1", 1}, {"0.5", 0.5}, {"", 0}};
    for (const auto& c : cases) {
        form->t4()->setText(QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(form->request().penalty, c.want) << c.typed;
    }
    form->t4()->setText(QStringLiteral("."));
    EXPECT_TRUE(std::isnan(form->request().penalty)) << "a lone point is no number";
}

// The penalty field stands right of the note under the amount, clear of the partial
// amount above and the handling below, narrow but drawn to its width, not squeezed.
TEST_F(Tqhk, ThePenaltyFieldFitsBesideTheNote) {
    const QRectF box = form->t4()->box()->bounds(form);
    EXPECT_GE(box.top(), form->t1()->box()->bounds(form).bottom()) << "below the partial amount";
    EXPECT_LE(box.bottom(), 226) << "above the handling options' cover";
    EXPECT_LE(box.right(), 264);
    EXPECT_DOUBLE_EQ(form->t4()->scaleX(), 1) << "drawn to its width, not scaled";
    const auto* note = dynamic_cast<const surface::TextField*>(form->child("label17"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("(不含当月应还款额)"));
    const auto* label = dynamic_cast<const surface::TextField*>(form->child("t4Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->x(), note->x() + note->textWidth()) << "the label runs into the note";
    EXPECT_LE(label->x() + label->textWidth(), box.left()) << "the label runs into its box";
}

}  // namespace
