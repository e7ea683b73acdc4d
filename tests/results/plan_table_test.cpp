// The detail table showing a prepayment's new plan: its months dated from the loan's
// first payment, the prepayment months marked and read out with their amounts, the rows
// adding up to the plan, both methods with the running loan's shown first, and a copy
// with a column of the prepayments.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <string>

#include "components/calculator_state.h"
#include "detail_stage.h"
#include "engine/calculations.h"
#include "figures.h"
#include "results/result_text.h"
#include "results/table_row.h"
#include "support/pixels.h"
#include "surface/accessible.h"

namespace {

using classes::Method;
using resultstest::fen;

// 1,000,000 yuan over 360 months at 3.05 %, first repaid 2024-1: `part` 万元 prepaid in
// 2027-1, the payment lowered.
classes::PrepayRequest request(Method method, double part = 20) {
    return {.loan = 100,
            .months = 360,
            .rate = 3.05,
            .firstYear = 2024,
            .firstMonth = 1,
            .prepayYear = 2027,
            .prepayMonth = 1,
            .kind = 1,
            .part = part,
            .handling = 1,
            .method = method};
}

// The same with nine more of 10,000 every 25 months, the last a payoff.
classes::PrepayRequest tenPrepayments() {
    classes::PrepayRequest r = request(Method::EqualInstallment);
    for (int i = 1; i <= 9; ++i)
        r.further.push_back({{2027 + 2 * i, 1 + i},
                             i == 9 ? std::nullopt : std::optional<double>(10000),
                             i % 2 ? classes::Handling::ShortenTerm : classes::Handling::ReducePayment});
    return r;
}

double number(const QString& text) {
    QString plain = text;
    return plain.remove(QLatin1Char(',')).toDouble();
}

struct PlanTable : resultstest::DetailStage {
    void SetUp() override {
        DetailStage::SetUp();
        // Not the plan's first month: its dates are its own.
        session().fixThisMonth(vnl::YearMonth{2025, 6});
    }

    // What the dispatcher does with a prepayment: the plan under both methods, shown on
    // the running loan's.
    void plan(const classes::PrepayRequest& r) {
        const auto plans = classes::calculatePrepaymentSchedules(r);
        vnl::DetailSchedules schedules;
        for (std::size_t i = 0; i < 2; ++i)
            if (plans[i]) schedules[i] = *plans[i];
        stage.run([&] {
            session().ff = 0;
            panel->showOn(std::move(schedules), r.method == Method::EqualPrincipal ? 0 : 1);
            session().events.broadcastEvent(vnl::events::HandleTHead{0});
        });
    }
    classes::PlanSchedule engine(const classes::PrepayRequest& r) {
        return *classes::calculatePrepaymentSchedules(r)[r.method == Method::EqualPrincipal ? 0 : 1];
    }
    QStringList copied() { return stage.copySelection().split(QLatin1Char('\n')); }
    QString spoken(const vnl::components::listItem& r) { return r.accessible()->name(); }
};

TEST_F(PlanTable, MonthsRunFromTheFirstPaymentWithThePrepaymentInItsMonth) {
    const classes::PrepayRequest r = request(Method::EqualInstallment);
    plan(r);
    const classes::PlanSchedule want = engine(r);
    ASSERT_EQ(table().items().size(), 360u);
    EXPECT_EQ(cell(row(0), 1), "2024.01");
    EXPECT_EQ(cell(row(359), 1), "2053.12");

    // 2027-1: the payment with the 200,000 on top, the principal too, the balance after.
    const classes::PlanMonth& m = want.months[36];
    ASSERT_EQ(m.prepaid, 200000);
    EXPECT_EQ(cell(row(36), 1), "2027.01");
    EXPECT_EQ(cell(row(36), 3), fen(m.paid.byhk));
    EXPECT_GT(m.paid.byhk, 200000);
    EXPECT_EQ(cell(row(36), 4), fen(m.paid.bybj));
    EXPECT_EQ(cell(row(36), 5), fen(m.paid.bylx));
    EXPECT_EQ(cell(row(36), 6), fen(m.paid.dkye));
    EXPECT_EQ(cell(row(37), 3), fen(want.months[37].paid.byhk));
    EXPECT_LT(want.months[37].paid.byhk, want.months[35].paid.byhk) << "the payment is lowered after it";

    // Only that month is marked, and says so with its amount.
    EXPECT_NE(row(36).mark(), nullptr);
    EXPECT_EQ(row(36).prepaid(), std::optional<double>(200000));
    for (int i : {0, 35, 37, 359}) {
        EXPECT_EQ(row(i).mark(), nullptr) << i;
        EXPECT_FALSE(spoken(row(i)).contains(vnl::components::kPrepaymentMark)) << i;
    }
    EXPECT_EQ(spoken(row(36)), QStringLiteral("2027.01 ") + QString::fromStdString(fen(m.paid.byhk)) + " " +
                                   QString::fromStdString(fen(m.paid.bybj)) + " " +
                                   QString::fromStdString(fen(m.paid.bylx)) + " " +
                                   QString::fromStdString(fen(m.paid.dkye)) + " 提前还款 200,000.00");

    // Periods count the payments from the first.
    toggleDates();
    EXPECT_EQ(cell(row(36), 1), " 第37期");
    EXPECT_EQ(cell(row(0), 1), " 第1期");
}

// Summed as shown, the rows come to the plan's totals, less than a half fen a row apart,
// and the balance falls to 0.00 at the last.
TEST_F(PlanTable, TheRowsAddUpToThePlansTotals) {
    for (const classes::PrepayRequest& r :
         {request(Method::EqualInstallment), request(Method::EqualPrincipal), tenPrepayments()}) {
        plan(r);
        const classes::Simulation& totals = classes::calculatePrepaymentFigures(r).result().chosen.simulation;
        const QStringList lines = copied();
        ASSERT_EQ(lines.size(), totals.summary.payments + 1);
        double paid = 0, interest = 0, prepaid = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            ASSERT_EQ(cells.size(), 6) << lines[i].toStdString();
            paid += number(cells[1]);
            interest += number(cells[3]);
            prepaid += number(cells[5]);
        }
        const double slack = 0.005 * totals.summary.payments;
        EXPECT_NEAR(paid, totals.summary.paid, slack);
        EXPECT_NEAR(interest, totals.summary.interest, slack);
        EXPECT_NEAR(prepaid, totals.summary.prepaid, 0.05);
        EXPECT_TRUE(lines.back().split(QLatin1Char('\t'))[4] == QStringLiteral("0.00")) << lines.back().toStdString();
    }
}

// Prepaying nothing shows the loan's own table, month for month, but for the mark and
// the column of the prepayment. (Not a round loan: 1,000,000 puts some month's interest
// exactly on a half fen, which the closed formula and the balance carried month by month
// reach from either side.)
TEST_F(PlanTable, NothingPrepaidShowsTheLoansOwnTableButForTheMark) {
    session().fixThisMonth(vnl::YearMonth{2024, 1});
    for (Method method : {Method::EqualPrincipal, Method::EqualInstallment}) {
        SCOPED_TRACE(method == Method::EqualPrincipal ? "equal principal" : "equal installment");
        oneLoan(987654.32, 0.0305, 360);
        stage.run([&] { panel->setSelect(method == Method::EqualPrincipal ? 0 : 1); });
        const QStringList loan = copied();
        classes::PrepayRequest r = request(method, 0);
        r.loan = 98.765432;
        plan(r);
        const QStringList zero = copied();
        ASSERT_EQ(zero.size(), loan.size());
        EXPECT_EQ(zero[0], loan[0] + QStringLiteral("\t提前还款"));
        for (qsizetype i = 1; i < zero.size(); ++i)
            ASSERT_EQ(zero[i].toStdString(),
                      (loan[i] + (i == 37 ? QStringLiteral("\t0.00") : QStringLiteral("\t"))).toStdString());
        EXPECT_NE(row(36).mark(), nullptr);
    }
}

TEST_F(PlanTable, TheCopyGivesEveryPrepaymentInItsOwnColumn) {
    const classes::PrepayRequest r = tenPrepayments();
    plan(r);
    const classes::PlanSchedule want = engine(r);
    const QStringList lines = copied();
    EXPECT_EQ(lines[0], QStringLiteral("期数/月份\t本月应还\t本月本金\t本月利息\t贷款余额\t提前还款"));
    int marked = 0;
    for (std::size_t i = 0; i < want.months.size(); ++i) {
        const QString last = lines[static_cast<qsizetype>(i) + 1].split(QLatin1Char('\t')).back();
        if (!want.months[i].prepayment) {
            ASSERT_EQ(last, QString()) << i;
            continue;
        }
        ++marked;
        EXPECT_EQ(last.toStdString(), fen(want.months[i].prepaid)) << i;
    }
    EXPECT_EQ(marked, 10);
    // The payoff in 2045-10 pays what was owed and ends the plan.
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("2045.10\t"))) << lines.back().toStdString();
    EXPECT_EQ(lines.back().split(QLatin1Char('\t'))[4], QStringLiteral("0.00"));
    EXPECT_EQ(lines.back().split(QLatin1Char('\t'))[5].toStdString(), fen(want.months.back().prepaid));

    // Periods instead of months, as shown.
    toggleDates();
    EXPECT_TRUE(copied()[37].startsWith(QStringLiteral("第37期\t"))) << copied()[37].toStdString();
}

TEST_F(PlanTable, ItOpensOnTheRunningLoansMethodAndShowsTheOtherOnTheOtherOption) {
    const classes::PrepayRequest r = request(Method::EqualPrincipal);
    // The table last showed the other method.
    stage.run([&] { panel->setSelect(1); });
    plan(r);
    EXPECT_EQ(panel->id(), 0);
    EXPECT_EQ(session().state._debj_, 0);
    EXPECT_EQ(panel->rbn1()->state(), vnl::components::RadioOption::kSelected);
    EXPECT_EQ(cell(row(36), 3), fen(engine(r).months[36].paid.byhk));

    classes::PrepayRequest installment = r;
    installment.method = Method::EqualInstallment;
    clickOn(*panel->rbn2(), QPointF(vnl::results::kMethodOptionLayout.label.x() + 20, 2));
    ASSERT_EQ(panel->id(), 1);
    EXPECT_EQ(cell(row(0), 3), fen(engine(installment).months[0].paid.byhk));
    EXPECT_EQ(cell(row(36), 3), fen(engine(installment).months[36].paid.byhk));
    EXPECT_NE(row(36).mark(), nullptr);
}

// 910,000 in 2027-1 is less than is owed on equal installment, more than on equal
// principal: that option shows the empty table, and nothing to copy or read but dashes.
TEST_F(PlanTable, AMethodTheEngineRefusesShowsTheEmptyTable) {
    plan(request(Method::EqualInstallment, 91));
    ASSERT_EQ(panel->id(), 1);
    EXPECT_EQ(table().items().size(), 360u);
    EXPECT_EQ(row(36).prepaid(), std::optional<double>(910000));

    clickOn(*panel->rbn1(), QPointF(vnl::results::kMethodOptionLayout.label.x() + 20, 2));
    ASSERT_EQ(panel->id(), 0);
    ASSERT_EQ(table().items().size(), 12u);
    EXPECT_EQ(stage.copySelection(), "");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(row(i).mark(), nullptr);
        EXPECT_EQ(spoken(row(i)), QStringLiteral("-- -- -- --")) << i;
    }
}

// A 360-month plan makes the rows of its window only, and the marked months make theirs,
// marked, when scrolled to.
TEST_F(PlanTable, ALongPlanMakesOnlyTheRowsInView) {
    classes::PrepayRequest r = tenPrepayments();
    r.further.back().amount = 10000;  // no payoff: the whole term
    plan(r);
    ASSERT_GT(table().items().size(), 300u);
    int revealed = 0;
    for (const vnl::components::tableItem* m : table().items()) revealed += m->revealed() ? 1 : 0;
    EXPECT_LE(revealed, 14);
    EXPECT_FALSE(item(261).revealed());
    EXPECT_EQ(item(261).prepaid(), std::optional<double>(10000));
    EXPECT_NE(row(261).mark(), nullptr);
    EXPECT_EQ(cell(row(261), 1), "2045.10");
    EXPECT_FALSE(item(100).revealed());
}

TEST_F(PlanTable, APrepaymentMonthHasADeeperBandAndAnOrangeDiamond) {
    plan(request(Method::EqualInstallment));
    // The month before at the top of the window, so that the three all show.
    showMonth(35);
    const QImage img = stage.renderFull();
    if (!qEnvironmentVariableIsEmpty("DETAIL_TABLE_PNG"))
        img.save(qEnvironmentVariable("DETAIL_TABLE_PNG") + ".plan.png");
    auto at = [&](int month, QPointF local) { return row(month).localToGlobal(local).toPoint(); };
    // Between the date and the first figure; the months beside it keep their stripes.
    const QPoint band = at(36, QPointF(64, 12)), before = at(35, QPointF(64, 12)), after = at(37, QPointF(64, 12));
    uitest::expectPixels(img, {{"prepayment month", band.x(), band.y(), vnl::components::listItem::kPrepaymentBand},
                               {"month before", before.x(), before.y(), 0xFFFFFF},
                               {"month after", after.x(), after.y(), 0xFFFFFF}});
    // The diamond left of the date, and none in the other months.
    const QPoint mark = at(36, QPointF(4.5, 12)), none = at(37, QPointF(4.5, 12));
    EXPECT_TRUE(resultstest::orangeInk(uitest::rgbAt(img, mark.x(), mark.y())));
    EXPECT_FALSE(resultstest::orangeInk(uitest::rgbAt(img, none.x(), none.y())));
    EXPECT_FALSE(resultstest::orangeInk(uitest::rgbAt(img, mark.x(), mark.y() - 5))) << "a small one";
}

}  // namespace
