/*
 * Checks the two repayment schedules, debj with equal principal each month and debx with equal
 * payments, and the rounding used to show them. A worked example is compared to the fen, and
 * further tests cover a single month, a long term, and a rate or term of zero. Several figures are
 * compared bit for bit, so reordering the arithmetic in the engine can fail a test even where the
 * mathematics stays the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cal.h"
#include "engine/counter.h"

using classes::Cal;
using classes::Row;
using classes::Schedule;

namespace {

// Rounding the computed side lets the expected figures be written with two decimals and compared
// with EXPECT_EQ.
double fen(double x) { return classes::Counter::toFen(x); }

struct Expected {
    const char* name;
    Schedule (*method)(double, double, double);
    // A row reads payment, interest, principal, remaining debt: 10600 = 600 + 10000, which leaves
    // 110000 of 120000.
    Row row0, row11;
    double total, interest, first, average;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

class WorkedExample : public testing::TestWithParam<Expected> {};

// Rows 0 and 11 are the first and the last of the 12 months.
TEST_P(WorkedExample, MatchesToTheFen) {
    const Expected& x = GetParam();
    const Schedule s = x.method(120000, 0.06, 12);
    ASSERT_EQ(s.rows.size(), 12u);
    const Row* rows[] = {&s.rows[0], &s.rows[11]};
    const Row* want[] = {&x.row0, &x.row11};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "row 0" : "row 11");
        EXPECT_EQ(fen(rows[i]->byhk), want[i]->byhk);
        EXPECT_EQ(fen(rows[i]->bylx), want[i]->bylx);
        EXPECT_EQ(fen(rows[i]->bybj), want[i]->bybj);
        EXPECT_EQ(fen(rows[i]->dkye), want[i]->dkye);
    }
    EXPECT_EQ(s.loan, 120000);
    EXPECT_EQ(s.months, 12);
    EXPECT_EQ(fen(s.total), x.total);
    EXPECT_EQ(fen(s.interest), x.interest);
    EXPECT_EQ(fen(s.first), x.first);
    EXPECT_EQ(fen(s.average), x.average);
}

// The monthly rate is 0.06 / 12 = 0.005. For debj the interest falls from 120000 * 0.005 = 600 to
// 10000 * 0.005 = 50, adds up to 3900, and the average is 123900 / 12 = 10325. For debx the total
// comes from the unrounded payment: 12 * 10327.97156 gives 123935.66, while 12 * 10327.97 would
// give 123935.64.
INSTANTIATE_TEST_SUITE_P(
    Loan120000At6PercentOver12Months, WorkedExample,
    testing::Values(
        Expected{"debj", &Cal::debj, {10600, 600, 10000, 110000}, {10050, 50, 10000, 0}, 123900, 3900, 10600, 10325},
        Expected{"debx",
                 &Cal::debx,
                 {10327.97, 600, 9727.97, 110272.03},
                 {10327.97, 51.38, 10276.59, 0},
                 123935.66,
                 3935.66,
                 10327.97,
                 10327.97}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Schedules, OneMonth) {
    const Schedule j = Cal::debj(100000, 0.0594, 1);
    ASSERT_EQ(j.rows.size(), 1u);
    // 100000 * 0.0594 / 12 = 495.
    EXPECT_DOUBLE_EQ(j.rows[0].bylx, 495);
    EXPECT_EQ(j.rows[0].bybj, 100000);
    EXPECT_DOUBLE_EQ(j.rows[0].byhk, 100495);
    EXPECT_EQ(j.rows[0].dkye, 0);
    EXPECT_DOUBLE_EQ(j.total, 100495);
    EXPECT_DOUBLE_EQ(j.first, 100495);
    EXPECT_DOUBLE_EQ(j.average, 100495);

    const Schedule x = Cal::debx(100000, 0.0594, 1);
    ASSERT_EQ(x.rows.size(), 1u);
    EXPECT_EQ(fen(x.first), 100495);
    EXPECT_EQ(x.rows[0].bybj, 100000);
    // The only month is also the last: its principal is the whole debt and its interest is
    // whatever the payment leaves, so the two add up exactly.
    EXPECT_EQ(x.rows[0].bylx, x.first - 100000);
    EXPECT_EQ(x.rows[0].dkye, 0);
}

// Long terms accumulate floating-point error; the last month must still close at exactly 0.
TEST(Schedules, LongLoanClosesAtZeroAndKeepsItsShape) {
    const double bj = 1234567.89, lv = 0.049, ys = 360;
    const double m = lv / 12;
    const Schedule j = Cal::debj(bj, lv, ys);
    const Schedule x = Cal::debx(bj, lv, ys);
    ASSERT_EQ(j.rows.size(), 360u);
    ASSERT_EQ(x.rows.size(), 360u);
    EXPECT_EQ(j.rows.back().dkye, 0);
    EXPECT_EQ(x.rows.back().dkye, 0);
    // Only the last month closes at 0; the month before it must still owe something.
    EXPECT_NE(j.rows[358].dkye, 0);

    EXPECT_EQ(j.rows[0].byhk, j.first);
    // Principal per month. Each debj payment is lower than the one before by the interest on this
    // amount, here about 3429.36 * 0.0040833 = 14.00.
    const double p = bj / ys;
    for (std::size_t i = 1; i < j.rows.size(); ++i)
        ASSERT_NEAR(j.rows[i - 1].byhk - j.rows[i].byhk, p * m, 1e-6) << "month " << i;

    for (const Row& r : x.rows) ASSERT_EQ(r.byhk, x.first);
    EXPECT_EQ(x.first, x.average);
    EXPECT_NEAR(x.interest, x.first * ys - bj, 1e-6);
    EXPECT_NEAR(j.interest + bj, j.total, 1e-6);
}

// The figures are compared to the last bit with other computations: the payment and the
// totals must come from exactly the stated evaluation order.
TEST(Schedules, FollowTheStatedEvaluationOrder) {
    const double bj = 987654.32, lv = 0.0655, ys = 300;
    const double m = lv / 12;
    // Mathematically equal forms of this formula may differ in the last bit and would fail the
    // exact comparison below.
    const double A = (bj * m) * std::pow(1 + m, ys) / (std::pow(1 + m, ys) - 1);
    const Schedule x = Cal::debx(bj, lv, ys);
    EXPECT_EQ(x.first, A);
    EXPECT_EQ(x.total, A * ys);

    const Schedule j = Cal::debj(bj, lv, ys);
    const double p = bj / ys;
    EXPECT_EQ(j.total, j.interest + p * ys);
    EXPECT_EQ(j.average, (j.interest + p * ys) / ys);
    EXPECT_EQ(j.first, p + bj * m);
}

TEST(Schedules, PrincipalAndMonthsComeBackAsPassed) {
    // 0.1 + 0.2 is not the double 0.3, so rounding the principal on the way through would show.
    for (double bj : {0.1 + 0.2, 1e9 + 0.5, 777.0}) {
        EXPECT_EQ(Cal::debj(bj, 0.05, 24).loan, bj);
        EXPECT_EQ(Cal::debx(bj, 0.05, 24).loan, bj);
        EXPECT_EQ(Cal::debx(bj, 0.05, 24).months, 24);
    }
}

TEST(Schedules, ZeroRate) {
    const Schedule j = Cal::debj(120000, 0, 12);
    for (const Row& r : j.rows) {
        EXPECT_EQ(r.bylx, 0);
        EXPECT_EQ(r.byhk, 10000);
    }
    EXPECT_EQ(j.interest, 0);

    const Schedule x = Cal::debx(120000, 0, 12);
    ASSERT_EQ(x.rows.size(), 12u);
    // At rate 0 the debx formula divides 0 by 0, so the payment and every total are NaN.
    EXPECT_TRUE(std::isnan(x.total) && std::isnan(x.interest) && std::isnan(x.first) && std::isnan(x.average));
    // The first interest is taken on the intact principal, 120000 * 0 = 0; after that the
    // remaining debt is NaN and so is the interest on it.
    EXPECT_EQ(x.rows[0].bylx, 0);
    EXPECT_TRUE(std::isnan(x.rows[0].byhk) && std::isnan(x.rows[0].bybj) && std::isnan(x.rows[0].dkye));
    for (std::size_t i = 1; i < 12; ++i) {
        EXPECT_TRUE(std::isnan(x.rows[i].byhk) && std::isnan(x.rows[i].bylx) && std::isnan(x.rows[i].bybj));
    }
    EXPECT_TRUE(std::isnan(x.rows[10].dkye));
    // The last balance is 0 even after NaN months, so it does not depend on the balances before
    // it.
    EXPECT_EQ(x.rows[11].dkye, 0);
}

TEST(Schedules, ZeroMonths) {
    const Schedule j = Cal::debj(120000, 0.06, 0);
    EXPECT_TRUE(j.rows.empty());
    EXPECT_EQ(j.interest, 0);
    // 120000 / 0 is infinite, and multiplying that by 0 months makes the total NaN.
    EXPECT_TRUE(std::isinf(j.first));
    EXPECT_TRUE(std::isnan(j.total));
    EXPECT_TRUE(std::isnan(j.average));

    const Schedule x = Cal::debx(120000, 0.06, 0);
    EXPECT_TRUE(x.rows.empty());
    EXPECT_EQ(x.interest, 0);
    EXPECT_TRUE(std::isinf(x.first));
    // The average stays infinite while the total is NaN: for debx it is the monthly payment, not
    // the total divided by the months.
    EXPECT_TRUE(std::isinf(x.average));
    EXPECT_TRUE(std::isnan(x.total));
}

TEST(Rounding, ToFenHalvesUpward) {
    struct Case {
        double in, out;
    } cases[] = {{1.005, 1.0},     {0.125, 0.13},   {2.675, 2.68}, {10327.971564849884, 10327.97},
                 {0.994999, 0.99}, {-0.125, -0.12}, {-0.004, 0},   {0, 0}};
    // x * 100 is what gets rounded: 1.005 * 100 falls just below 100.5, 2.675 * 100 is 267.5.
    // Halves go towards +inf, also below zero.
    for (const Case& c : cases) EXPECT_EQ(classes::Counter::toFen(c.in), c.out) << c.in;
    // Cal::round hands this value back unchanged; cutting to two decimals is left to toFen.
    EXPECT_EQ(Cal::round(0.1 + 0.2), 0.1 + 0.2);
}

}  // namespace
