// The new plan month by month, as the detail table takes it from the prepayment form's
// request: under both methods, dated from the loan's first payment, its months adding up
// to the plan's totals, its prepayment months marked.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/cal.h"
#include "engine/calculations.h"
#include "engine/prepayment_plan.h"
#include "same_fen.h"

using namespace classes;
using enginetest::sameFen;

namespace {

// 1,000,000 yuan over 360 months at 3.05 %, first repaid 2024-1: 200,000 in 2027-1.
PrepayRequest request(Method method, int handling = 1) {
    return {.loan = 100,
            .months = 360,
            .rate = 3.05,
            .firstYear = 2024,
            .firstMonth = 1,
            .prepayYear = 2027,
            .prepayMonth = 1,
            .kind = 1,
            .part = 20,
            .handling = handling,
            .method = method};
}

std::size_t indexOf(Method m) { return m == Method::EqualPrincipal ? 0 : 1; }
Method other(Method m) { return m == Method::EqualPrincipal ? Method::EqualInstallment : Method::EqualPrincipal; }

// Ten prepayments over the thirty years: the form's own and nine further ones of 10,000,
// mixing both handlings, the last a payoff.
PrepayRequest tenPrepayments(Method method) {
    PrepayRequest r = request(method, 1);
    for (int i = 1; i <= 9; ++i)
        r.further.push_back({{2027 + 2 * i, 1 + i},
                             i == 9 ? std::nullopt : std::optional<double>(10000),
                             i % 2 ? Handling::ShortenTerm : Handling::ReducePayment});
    return r;
}

// Their months since the first payment: 2024-1 and 25 months on, nine times.
const std::set<long> kTenMonths{36, 61, 86, 111, 136, 161, 186, 211, 236, 261};

// Every plan under either method: the months are the figures' new plan, add up to its
// totals, the balance falls to 0 by the principal paid each month, and exactly the
// months of the prepayments are marked, with what each prepaid.
TEST(PrepaymentSchedule, TheMonthsAddUpToThePlanAndMarkItsPrepayments) {
    const struct Case {
        const char* what;
        PrepayRequest request;
        std::set<long> marked;  // months since the first payment
    } cases[] = {
        {"equal installment, lower payment", request(Method::EqualInstallment, 1), {36}},
        {"equal installment, shorter term", request(Method::EqualInstallment, 0), {36}},
        {"equal principal, lower payment", request(Method::EqualPrincipal, 1), {36}},
        {"equal principal, shorter term", request(Method::EqualPrincipal, 0), {36}},
        {"one-time",
         [] {
             PrepayRequest r = request(Method::EqualInstallment);
             r.kind = 0;
             return r;
         }(),
         {36}},
        {"ten prepayments", tenPrepayments(Method::EqualInstallment), kTenMonths},
        {"ten, equal principal", tenPrepayments(Method::EqualPrincipal), kTenMonths},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Refusable<PrepaymentPlanFigures> figures = calculatePrepaymentFigures(c.request);
        ASSERT_FALSE(figures.refused()) << figures.refusal();
        const Simulation& plan = figures.result().chosen.simulation;
        const auto schedules = calculatePrepaymentSchedules(c.request);
        const std::optional<PlanSchedule>& got = schedules[indexOf(c.request.method)];
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->first, (CalendarMonth{2024, 1}));
        ASSERT_EQ(got->months.size(), plan.rows.size());
        ASSERT_EQ(static_cast<int>(got->months.size()), plan.summary.payments);

        double paid = 0, interest = 0, principal = 0, owed = 1000000;
        std::set<long> marked;
        for (std::size_t i = 0; i < got->months.size(); ++i) {
            const PlanMonth& m = got->months[i];
            const PlanRow& r = plan.rows[i];
            EXPECT_EQ(m.paid.byhk, r.payment + r.prepaid) << i;
            EXPECT_EQ(m.paid.bylx, r.interest) << i;
            EXPECT_EQ(m.prepaid, r.prepaid) << i;
            // What the month pays is its principal, prepayment included, and its interest.
            EXPECT_NEAR(m.paid.byhk, m.paid.bybj + m.paid.bylx, 1e-6) << i;
            owed -= m.paid.bybj;
            EXPECT_NEAR(m.paid.dkye, owed, 1e-4) << i;
            if (m.prepayment) marked.insert(static_cast<long>(i));
            if (!m.prepayment) {
                EXPECT_EQ(m.prepaid, 0) << i;
            }
            paid += m.paid.byhk, interest += m.paid.bylx, principal += m.paid.bybj;
        }
        EXPECT_EQ(marked, c.marked);
        EXPECT_NEAR(paid, plan.summary.paid, 1e-4);
        EXPECT_NEAR(interest, plan.summary.interest, 1e-4);
        EXPECT_NEAR(principal, 1000000, 1e-4);
        EXPECT_EQ(got->months.back().paid.dkye, 0);
        EXPECT_NEAR(got->months[36].prepaid,
                    c.request.kind == 0
                        ? got->months[35].paid.dkye - (got->months[36].paid.bybj - got->months[36].prepaid)
                        : 200000,
                    1e-6);

        // Beside it, the same plan on the other method: that method's own figures.
        PrepayRequest switched = c.request;
        switched.method = other(c.request.method);
        const auto otherFigures = calculatePrepaymentFigures(switched);
        const std::optional<PlanSchedule>& beside = schedules[indexOf(switched.method)];
        ASSERT_EQ(beside.has_value(), !otherFigures.refused());
        if (!beside) continue;
        EXPECT_EQ(beside->months.size(), otherFigures.result().chosen.simulation.rows.size());
        double otherInterest = 0;
        for (const PlanMonth& m : beside->months) otherInterest += m.paid.bylx;
        EXPECT_NEAR(otherInterest, otherFigures.result().chosen.simulation.summary.interest, 1e-4);
        EXPECT_NE(otherInterest, interest) << "the method is switched";
    }
}

// An amount less than is owed under one method and more than under the other: after the
// payment of 2027-1 equal principal leaves about 897,000 owed, equal installment about
// 934,000, so 910,000 then is a plan only under equal installment.
TEST(PrepaymentSchedule, AMethodUnderWhichThePlanIsRefusedHasNoMonths) {
    PrepayRequest r = request(Method::EqualInstallment);
    r.part = 91;
    const auto schedules = calculatePrepaymentSchedules(r);
    EXPECT_FALSE(schedules[0].has_value());
    ASSERT_TRUE(schedules[1].has_value());
    EXPECT_EQ(schedules[1]->months[36].prepaid, 910000);

    r.method = Method::EqualPrincipal;
    EXPECT_EQ(calculatePrepaymentFigures(r).refusal(), kPrepaymentPaysAll);
    EXPECT_FALSE(calculatePrepaymentSchedules(r)[0].has_value());

    // A month outside the loan is no plan under either.
    r.prepayYear = 2023;
    const auto outside = calculatePrepaymentSchedules(r);
    EXPECT_FALSE(outside[0].has_value());
    EXPECT_FALSE(outside[1].has_value());
}

// Prepaying nothing (the form lets a partial amount of 0 through) leaves the loan's own
// schedule month by month, to the fen, and a tenth of a fen leaves it but for that
// much (with a month's interest on it, where the last month pays it less); the month is
// still marked.
TEST(PrepaymentSchedule, ANegligibleAmountGivesTheLoansOwnScheduleButForTheMark) {
    const Schedule own[] = {Cal::debj(1000000, 0.0305, 360), Cal::debx(1000000, 0.0305, 360)};
    for (double yuan : {0.0, 0.001}) {
        for (int handling : {0, 1}) {
            PrepayRequest r = request(Method::EqualInstallment, handling);
            r.part = yuan / 10000;
            const auto schedules = calculatePrepaymentSchedules(r);
            for (std::size_t method = 0; method < 2; ++method) {
                SCOPED_TRACE(std::to_string(yuan) + " yuan, handling " + std::to_string(handling) + ", method " +
                             std::to_string(method));
                ASSERT_TRUE(schedules[method].has_value());
                const std::vector<PlanMonth>& months = schedules[method]->months;
                ASSERT_EQ(months.size(), own[method].rows.size());
                const auto same = [yuan](double a, double b) {
                    return yuan == 0 ? sameFen(a, b)
                           : std::abs(a - b) <= yuan * 1.01 + 1e-6
                               ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << a << " and " << b << " differ by " << a - b;
                };
                for (std::size_t i = 0; i < months.size(); ++i) {
                    const Row &got = months[i].paid, &want = own[method].rows[i];
                    // The month of the prepayment pays it on top.
                    ASSERT_TRUE(same(got.byhk, want.byhk + (i == 36 ? yuan : 0))) << "month " << i;
                    ASSERT_TRUE(same(got.bybj, want.bybj + (i == 36 ? yuan : 0))) << "month " << i;
                    ASSERT_TRUE(same(got.bylx, want.bylx)) << "month " << i;
                    ASSERT_TRUE(same(got.dkye, want.dkye)) << "month " << i;
                    EXPECT_EQ(months[i].prepayment, i == 36) << "month " << i;
                }
                EXPECT_EQ(months[36].prepaid, yuan);
            }
        }
    }
}

// A payoff in the month after the last payment pays nothing and has no month to show:
// the whole term, nothing marked.
TEST(PrepaymentSchedule, APayoffAfterTheTermMarksNoMonth) {
    PrepayRequest r = request(Method::EqualPrincipal);
    r.kind = 0;
    r.prepayYear = 2054;
    const auto schedules = calculatePrepaymentSchedules(r);
    for (const auto& s : schedules) {
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->months.size(), 360u);
        for (const PlanMonth& m : s->months) EXPECT_FALSE(m.prepayment);
    }
}

}  // namespace
