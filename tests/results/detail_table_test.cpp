// The detail table: rows from the engine's schedules, their figures and dates, the
// period toggle, opening and closing combination months, the method switch, the empty
// grid before and after a refused calculation, and the rows' listeners.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/calculator_state.h"
#include "components/list_scroll_bar.h"
#include "components/panel_keys.h"
#include "components/panel_registry.h"
#include "components/session.h"
#include "components/this_month.h"
#include "detail_stage.h"
#include "figures.h"
#include "results/result_keys.h"
#include "ui/expand_box.h"

namespace {

using resultstest::DetailStage;
using resultstest::fen;
using Look = vnl::ExpandBox::Look;

// Equal principal, month i (from 0), written from its definition: the same principal
// every month plus a month's interest on what is still owed.
struct Month {
    double byhk, bybj, bylx, dkye;
};
Month equalPrincipal(double bj, double lv, int n, int i) {
    const double m = lv / 12, p = bj / n;
    const double owed = bj - p * i;
    return {p + owed * m, p, owed * m, i == n - 1 ? 0 : owed - p};
}
// Equal installment from the annuity's closed form.
Month equalInstallment(double bj, double lv, int n, int i) {
    const double m = lv / 12, q = 1 + m;
    const double a = bj * m * std::pow(q, n) / (std::pow(q, n) - 1);
    const double owed = bj * std::pow(q, i) - a * (std::pow(q, i) - 1) / m;
    return {a, a - owed * m, owed * m, i == n - 1 ? 0 : owed - (a - owed * m)};
}

void expectFigures(const vnl::components::listItem& r, const Month& m, const char* what) {
    EXPECT_EQ(DetailStage::cell(r, 3), fen(m.byhk)) << what << " payment";
    EXPECT_EQ(DetailStage::cell(r, 4), fen(m.bybj)) << what << " principal";
    EXPECT_EQ(DetailStage::cell(r, 5), fen(m.bylx)) << what << " interest";
    EXPECT_EQ(DetailStage::cell(r, 6), fen(m.dkye)) << what << " balance";
}

std::string masked(vnl::YearMonth ym) {
    return std::to_string(ym.year) + "." + (ym.month < 10 ? "0" : "") + std::to_string(ym.month);
}

using DetailTable = DetailStage;

TEST_F(DetailTable, AConvertedLoanOf240MonthsGives240RowsInATwelveRowWindow) {
    oneLoan(1000000, 0.0655, 240);
    ASSERT_EQ(table().items().size(), 240u);
    EXPECT_DOUBLE_EQ(table().windowHeight(), 288);
    EXPECT_DOUBLE_EQ(table().listMask()->height(), 288);
    const vnl::components::listScrollBar* bar = table().scrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->thumbHeight(), bar->track() * 12 / 240);
    EXPECT_DOUBLE_EQ(bar->track(), 288 - 2 * 12);

    for (int i : {0, 1, 119, 238, 239}) {
        SCOPED_TRACE(i);
        expectFigures(row(i), equalPrincipal(1000000, 0.0655, 240, i), "equal principal");
        EXPECT_DOUBLE_EQ(item(i).y(), i * 24.0);
    }
    EXPECT_EQ(cell(row(0), 1), masked(vnl::systemMonth()));
    EXPECT_FALSE(row(0).t(2)->visible()) << "one loan: no type column";

    clickOn(*panel->rbn2(), QPointF(-20, 0));
    EXPECT_EQ(session().state._debj_, 1);
    for (int i : {0, 100, 239}) expectFigures(row(i), equalInstallment(1000000, 0.0655, 240, i), "equal installment");
}

TEST_F(DetailTable, DatesStartThisMonthAndRollOverTheYear) {
    session().fixThisMonth(vnl::YearMonth{2026, 11});
    oneLoan(120000, 0.06, 12);
    const char* expected[] = {"2026.11", "2026.12", "2027.01", "2027.02", "2027.03", "2027.04",
                              "2027.05", "2027.06", "2027.07", "2027.08", "2027.09", "2027.10"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(cell(row(i), 1), expected[i]) << i;

    struct DateCase {
        vnl::YearMonth now;
        int id;
        const char* date;
    };
    const DateCase cases[] = {{{2026, 1}, 0, "2026.1"},
                              {{2026, 12}, 0, "2026.12"},
                              {{2026, 12}, 1, "2027.1"},
                              {{2026, 11}, 13, "2027.12"},
                              {{2026, 1}, 359, "2055.12"}};
    for (const DateCase& c : cases) {
        EXPECT_EQ(vnl::components::table::getDate(c.now, c.id).toStdString(), c.date) << c.id;
    }
    EXPECT_EQ(vnl::components::listItem::maskDate("2024.3").toStdString(), "2024.03");
    EXPECT_EQ(vnl::components::listItem::maskDate("").toStdString(), "");
}

TEST_F(DetailTable, ThePeriodToggleTurnsEveryDateAndLaterRowsStartOnTheMonth) {
    session().fixThisMonth(vnl::YearMonth{2025, 3});
    combination(300000, 0.049, 24, 200000, 0.0325, 12);
    EXPECT_TRUE(head().updateBtn()->enabled());
    toggleDates();
    EXPECT_EQ(cell(row(0), 1), " 第1期");
    EXPECT_EQ(cell(row(23), 1), " 第24期");

    // A month opened now: its main row keeps the period, its part rows have no date.
    clickOn(row(2), QPointF(200, 12));
    ASSERT_TRUE(item(2).isOpen());
    EXPECT_EQ(cell(row(2), 1), " 第3期");
    EXPECT_EQ(cell(*item(2).syItem(), 1), "");
    EXPECT_EQ(cell(*item(2).syItem(), 2), "商业");
    EXPECT_EQ(cell(*item(2).gjjItem(), 2), "公积金");
    EXPECT_EQ(cell(row(2), 2), "合计");

    toggleDates();
    EXPECT_EQ(cell(row(0), 1), "2025.03");
    EXPECT_EQ(cell(row(23), 1), "2027.02");
    EXPECT_EQ(cell(*item(2).syItem(), 1), "");

    // A rebuilt table starts on the month whatever the rows before it showed.
    toggleDates();
    clickOn(*panel->rbn2(), QPointF(-20, 0));
    EXPECT_EQ(cell(row(0), 1), "2025.03");
}

TEST_F(DetailTable, ACombinationMonthOpensItsPartsAndPushesTheRestDownBy48) {
    combination(120000, 0.06, 12, 60000, 0.045, 6);
    ASSERT_EQ(table().items().size(), 12u);
    EXPECT_EQ(item(4).addMc()->look(), Look::Plus);

    clickOn(row(4), QPointF(200, 12));
    ASSERT_TRUE(item(4).isOpen());
    EXPECT_EQ(item(4).addMc()->look(), Look::Minus);
    EXPECT_DOUBLE_EQ(item(5).y(), 5 * 24.0 + 48);
    EXPECT_DOUBLE_EQ(item(11).y(), 11 * 24.0 + 48);
    EXPECT_DOUBLE_EQ(item(3).y(), 3 * 24.0);
    // Stripes keep alternating through the part rows: month 4 is tinted.
    EXPECT_EQ(row(4).stripe(), 1);
    EXPECT_EQ(item(4).syItem()->stripe(), 0);
    EXPECT_EQ(item(4).gjjItem()->stripe(), 1);

    // The parts of month 4 from the engine's own schedules of each part.
    const classes::Rows sy = classes::Cal::debj(120000, 0.06, 12).rows;
    const classes::Rows gjj = classes::Cal::debj(60000, 0.045, 6).rows;
    EXPECT_EQ(cell(*item(4).syItem(), 3), fen(sy[4].byhk));
    EXPECT_EQ(cell(*item(4).gjjItem(), 6), fen(gjj[4].dkye));
    EXPECT_EQ(cell(row(4), 3), fen(sy[4].byhk + gjj[4].byhk));
    EXPECT_EQ(cell(row(4), 6), fen(sy[4].dkye + gjj[4].dkye));

    // After the provident-fund term its row is absent: "--" and no date.
    clickOn(row(8), QPointF(200, 12));
    const vnl::components::listItem& ended = *item(8).gjjItem();
    for (int column = 3; column <= 6; ++column) EXPECT_EQ(cell(ended, column), "--") << column;
    EXPECT_EQ(cell(ended, 1), "");
    EXPECT_EQ(cell(row(8), 3), fen(sy[8].byhk));

    clickOn(row(4), QPointF(200, 12));
    EXPECT_FALSE(item(4).isOpen());
    EXPECT_EQ(item(4).addMc()->look(), Look::Plus);
    EXPECT_DOUBLE_EQ(item(5).y(), 5 * 24.0);
    EXPECT_DOUBLE_EQ(item(9).y(), 9 * 24.0 + 48) << "month 8 is still open";
}

TEST_F(DetailTable, TheHeaderBoxOpensAndClosesAllMonthsAlsoAfterSingleClicks) {
    combination(300000, 0.049, 36, 200000, 0.0325, 36);
    clickOn(row(1), QPointF(200, 12));  // opened by hand
    clickOn(row(2), QPointF(200, 12));
    clickOn(row(2), QPointF(200, 12));  // opened and closed again

    collapseAll();
    EXPECT_EQ(head().collapseBtn()->look(), Look::Minus);
    for (int i = 0; i < 36; ++i) {
        EXPECT_TRUE(item(i).isOpen()) << i;
        EXPECT_DOUBLE_EQ(item(i).y(), i * 72.0) << i;
    }
    // A month that first shows now comes open.
    row(30);
    ASSERT_NE(item(30).gjjItem(), nullptr);
    EXPECT_EQ(item(30).addMc()->look(), Look::Minus);
    // A month closed by hand now opens again on the next click.
    clickOn(row(1), QPointF(200, 12));
    EXPECT_FALSE(item(1).isOpen());

    collapseAll();
    EXPECT_EQ(head().collapseBtn()->look(), Look::Plus);
    for (int i = 0; i < 36; ++i) EXPECT_FALSE(item(i).isOpen()) << i;
    EXPECT_DOUBLE_EQ(item(35).y(), 35 * 24.0);
    clickOn(row(1), QPointF(200, 12));
    EXPECT_TRUE(item(1).isOpen());
}

TEST_F(DetailTable, SwitchingTheMethodClosesAllMonthsAndResetsTheHeaderBox) {
    combination(300000, 0.049, 36, 200000, 0.0325, 24);
    collapseAll();
    ASSERT_EQ(head().collapseBtn()->look(), Look::Minus);
    wheel(-40);
    ASSERT_LT(listY(), 0);

    clickOn(*panel->rbn2(), QPointF(-20, 0));
    EXPECT_EQ(session().state._debj_, 1);
    EXPECT_EQ(panel->rbn2()->state(), vnl::components::RadioOption::kSelected);
    EXPECT_EQ(panel->rbn1()->state(), vnl::components::RadioOption::kNotSelected);
    EXPECT_FALSE(panel->rbn2()->clickable()) << "the chosen option is inert";
    EXPECT_EQ(head().collapseBtn()->look(), Look::Plus);
    EXPECT_DOUBLE_EQ(listY(), 0);
    EXPECT_DOUBLE_EQ(table().scrollBar()->thumbY(), 0);
    for (int i = 0; i < 36; ++i) ASSERT_FALSE(item(i).isOpen()) << i;
    // Equal installment: the same combined payment in every month both parts run.
    EXPECT_EQ(cell(row(0), 3), cell(row(23), 3));
    EXPECT_NE(cell(row(23), 3), cell(row(24), 3));

    // The next box click opens everything again.
    collapseAll();
    EXPECT_TRUE(item(35).isOpen());
}

TEST_F(DetailTable, EmptyRowsShowNothingBeforeTheFirstCalculationAndDashesAfterARefusal) {
    // Start-up: twelve rows, no dates, no amounts, no scroll bar; the toggle is off.
    ASSERT_EQ(session().ff, 1);
    ASSERT_EQ(table().items().size(), 12u);
    EXPECT_EQ(table().scrollBar(), nullptr);
    EXPECT_FALSE(head().updateBtn()->enabled());
    EXPECT_FALSE(head().collapseBtn()->visible());
    EXPECT_FALSE(head().t(1)->visible());
    for (int i = 0; i < 12; ++i)
        for (int column : {1, 3, 4, 5, 6}) EXPECT_EQ(cell(row(i), column), "") << i << "/" << column;
    EXPECT_EQ(session().registry.get(vnl::keys::mxTable), panel);
    EXPECT_EQ(session().registry.get(vnl::keys::tableHead), &head());

    // The first calculation is refused: the flag is down, no schedule comes; opening the
    // tab rebuilds the table.
    stage.run([&] {
        session().ff = 0;
        panel->setSelect(session().state._debj_);
    });
    ASSERT_EQ(table().items().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(cell(row(i), 1), "") << i;
        for (int column : {3, 4, 5, 6}) EXPECT_EQ(cell(row(i), column), "--") << i << "/" << column;
    }
    // The toggle has nothing to turn on empty rows.
    stage.run([this] { session().events.broadcastEvent(vnl::events::UpdateDate{}); });
    EXPECT_EQ(cell(row(0), 1), "");
}

TEST_F(DetailTable, FiguresKeepTheirRightEdgeAndANonNumberShowsNothing) {
    using resultstest::rightEdge;
    const classes::Row big{99999999.99, 99999999.99, 99999999.99, 99999999.99};
    const classes::Row nan{NAN, NAN, NAN, 0};
    vnl::CombinationMonths months{{big, big, nan}, {big, big, big}};
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        if (kind == 0)
            calculate({classes::Rows{big, nan}, classes::Rows{big, nan}}, 0);
        else
            calculate({months, months}, 1);
        if (kind == 1) collapseAll();
        std::vector<const vnl::components::listItem*> rows{&row(0)};
        if (kind == 1) rows.push_back(item(0).syItem());
        const double rights[2][4] = {{132, 204, 277, 347}, {161, 227, 286, 356}};
        for (const vnl::components::listItem* r : rows) {
            for (int column = 3; column <= 6; ++column) {
                const surface::TextField& f = *r->t(column);
                EXPECT_EQ(f.text().toStdString(), "99,999,999.99") << column;
                resultstest::expectWhole(f, "amount");
                EXPECT_DOUBLE_EQ(rightEdge(f), rights[kind][column - 3]) << column;
                EXPECT_GE(resultstest::inkLeft(f), r->t(1)->x()) << "stays in its row";
                // Narrowed if need be, but never into the figure beside it.
                if (column > 3) {
                    EXPECT_GE(resultstest::inkLeft(f), rightEdge(*r->t(column - 1))) << column;
                }
                EXPECT_GT(f.scaleX(), 0.6) << column;  // still legible
            }
        }
        const vnl::components::listItem& odd = kind == 0 ? row(1) : *item(0).gjjItem();
        for (int column = 3; column <= 5; ++column) EXPECT_EQ(cell(odd, column), "") << column;
        EXPECT_EQ(cell(odd, 6), "0.00");
    }
}

TEST_F(DetailTable, RemovedRowsNoLongerHearBroadcasts) {
    combination(300000, 0.049, 36, 200000, 0.0325, 36);
    collapseAll();
    auto& broadcaster = session().events;
    // Months hear the toggle for their main rows, made or not yet made.
    EXPECT_EQ(broadcaster.listenerCount<vnl::events::UpdateDate>(), 36u);
    stage.run([&] {
        // The old rows die with the rebuild but their memory lasts until this event ends.
        vnl::components::listItem* old = &row(0);
        const QString before = old->t(1)->text();
        panel->setSelect(1);
        broadcaster.broadcastEvent(vnl::events::UpdateDate{});
        EXPECT_EQ(old->t(1)->text(), before);
    });
    const std::string month = cell(row(0), 1);
    EXPECT_NE(month, " 第1期");
    stage.run([&] { broadcaster.broadcastEvent(vnl::events::UpdateDate{}); });
    EXPECT_EQ(cell(row(0), 1), " 第1期");
    EXPECT_EQ(broadcaster.listenerCount<vnl::events::UpdateDate>(), 36u);
    // Months listen to "collapse" after the list, so they open before it restacks.
    EXPECT_EQ(broadcaster.listenerCount<vnl::events::Collapse>(), 36u + 1);
    EXPECT_EQ(broadcaster.listenerCount<vnl::events::SetHeight>(), 1u);

    // Gone with the panel altogether.
    stage.run([&] { panel->remove(); });
    EXPECT_EQ(broadcaster.listenerCount<vnl::events::UpdateDate>(), 0u);
    EXPECT_EQ(broadcaster.listenerCount<vnl::events::Collapse>(), 0u);
    EXPECT_EQ(broadcaster.listenerCount<vnl::events::HandleTHead>(), 0u);
    stage.run([&] { broadcaster.broadcastEvent(vnl::events::Collapse{}); });
}

struct HeadCase {
    int id;
    double updateBtn, t2, t3, t4, t5;
    bool typeColumn;
};

TEST_F(DetailTable, TheHeaderTakesTheColumnsOfTheLoanKind) {
    const HeadCase cases[] = {{0, 2, 75, 149, 220.5, 300, false}, {1, 14, 113.5, 178.5, 240.5, 307.5, true}};
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.id == 0)
            oneLoan(200000, 0.049, 60);
        else
            combination(200000, 0.049, 60, 100000, 0.0325, 60);
        EXPECT_TRUE(head().updateBtn()->enabled());
        EXPECT_DOUBLE_EQ(head().updateBtn()->x(), c.updateBtn);
        EXPECT_DOUBLE_EQ(head().t(2)->x(), c.t2);
        EXPECT_DOUBLE_EQ(head().t(3)->x(), c.t3);
        EXPECT_DOUBLE_EQ(head().t(4)->x(), c.t4);
        EXPECT_DOUBLE_EQ(head().t(5)->x(), c.t5);
        EXPECT_EQ(head().t(1)->visible(), c.typeColumn);
        EXPECT_EQ(head().collapseBtn()->visible(), c.typeColumn);
        if (c.typeColumn) {
            EXPECT_DOUBLE_EQ(head().t(1)->x(), 77.2);
        }
        EXPECT_EQ(row(0).t(2)->visible(), c.typeColumn);
        EXPECT_DOUBLE_EQ(row(0).t(1)->x(), c.typeColumn ? 13.5 : 9);
    }
}

TEST_F(DetailTable, TheMethodHelpOpensUpAndToTheLeftOfItsButton) {
    const QPointF button = panel->help()->localToGlobal(QPointF(7, 7));
    stage.pointerMove(button);
    ASSERT_NE(panel->tip(), nullptr);
    const QRectF tip = panel->tip()->bounds(panel);
    EXPECT_NEAR(tip.right(), 362, 0.01);
    EXPECT_NEAR(tip.bottom(), 331, 0.01);
    stage.pointerMove(QPointF(5, 5));
    EXPECT_EQ(panel->tip(), nullptr);
}

}  // namespace
