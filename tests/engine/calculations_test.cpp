// The prepayment form's request as the core reads it: 万元 to yuan, the one-time kind as
// the payoff, the handling, the method and the penalty in percent.
#include <gtest/gtest.h>

#include "engine/calculations.h"
#include "engine/prepayment_figures.h"
#include "engine/prepayment_plan.h"

using namespace classes;

namespace {

PrepayRequest request(int kind, double partWan, int handling, Method method, double penalty) {
    return {.loan = 100,
            .months = 360,
            .rate = 3.05,
            .firstYear = 2024,
            .firstMonth = 1,
            .prepayYear = 2027,
            .prepayMonth = 2,
            .kind = kind,
            .part = partWan,
            .handling = handling,
            .method = method,
            .penalty = penalty};
}

TEST(PrepaymentCalculation, TheFormsRequestIsThePlanOfItsOnePrepayment) {
    const struct Case {
        const char* what;
        int kind;
        double part;
        int handling;
        Method method;
        double penalty;
        std::optional<double> amount;
        Handling handled;
    } cases[] = {
        {"partial, shorter term", 1, 20, 0, Method::EqualInstallment, 0, 200000, Handling::ShortenTerm},
        {"partial, lower payment", 1, 20, 1, Method::EqualInstallment, 0, 200000, Handling::ReducePayment},
        {"equal principal", 1, 20, 1, Method::EqualPrincipal, 0, 200000, Handling::ReducePayment},
        {"with a penalty", 1, 20, 0, Method::EqualPrincipal, 1, 200000, Handling::ShortenTerm},
        // The one-time kind pays everything, whatever amount its greyed field holds.
        {"one-time", 0, 20, 0, Method::EqualInstallment, 0, std::nullopt, Handling::ShortenTerm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loan loan{1000000, 0.0305, 360, c.method, {2024, 1}};
        const auto want = prepaymentPlanFigures(loan, {{{2027, 2}, c.amount, c.handled}}, c.penalty / 100);
        const auto got = calculatePrepaymentFigures(request(c.kind, c.part, c.handling, c.method, c.penalty));
        ASSERT_FALSE(want.refused());
        ASSERT_FALSE(got.refused());
        EXPECT_EQ(got.result(), want.result());
        if (c.penalty != 0) {
            EXPECT_NEAR(got.result().chosen.penalty, 2000, 1e-6);
        }
    }
}

// The window shows the plan's figures; the tool's single prepayment shows those of one
// prepayment on an equal-installment loan. For such a loan they are the same figures.
TEST(PrepaymentCalculation, AnEqualInstallmentPrepaymentGivesTheToolsFigures) {
    for (int handling : {0, 1}) {
        SCOPED_TRACE(handling);
        const auto plan = calculatePrepaymentFigures(request(1, 20, handling, Method::EqualInstallment, 0)).result();
        const Loan loan{1000000, 0.0305, 360, Method::EqualInstallment, {2024, 1}};
        const auto one =
            prepaymentFigures(loan, {2027, 2}, 200000, handling == 0 ? Handling::ShortenTerm : Handling::ReducePayment)
                .result();
        EXPECT_EQ(plan.scheduledPayment, one.scheduledPayment);
        EXPECT_EQ(plan.paidBefore, one.paidBefore);
        EXPECT_EQ(plan.interestBefore, one.interestBefore);
        EXPECT_EQ(plan.paidThisMonth, one.paidThisMonth);
        EXPECT_EQ(plan.chosen.paymentAfter.front(), one.paymentAfter);
        EXPECT_EQ(plan.chosen.interestSaved, one.interestSaved);
        EXPECT_EQ(plan.scheduledLast, one.scheduledLast);
        EXPECT_EQ(plan.chosen.newLast, one.newLast);
    }
}

TEST(PrepaymentCalculation, FurtherPrepaymentsJoinTheFormsInMonthOrder) {
    PrepayRequest r = request(1, 20, 1, Method::EqualPrincipal, 1);
    r.further = {{{2031, 6}, 150000, Handling::ShortenTerm}, {{2025, 3}, 30000, Handling::ReducePayment}};
    const Loan loan{1000000, 0.0305, 360, Method::EqualPrincipal, {2024, 1}};
    const auto want = prepaymentPlanFigures(loan,
                                            {{{2025, 3}, 30000, Handling::ReducePayment},
                                             {{2027, 2}, 200000, Handling::ReducePayment},
                                             {{2031, 6}, 150000, Handling::ShortenTerm}},
                                            0.01);
    const auto got = calculatePrepaymentFigures(r);
    ASSERT_FALSE(got.refused());
    EXPECT_EQ(got.result(), want.result());
    EXPECT_NEAR(got.result().chosen.penalty, 3800, 1e-6);
    // The earliest prepayment is the one the summary's month figures are of.
    EXPECT_EQ(got.result().paidThisMonth, want.result().paidThisMonth);

    r.further.resize(kMaxPrepayments, {{2040, 1}, 1000, Handling::ShortenTerm});
    EXPECT_EQ(calculatePrepaymentFigures(r).refusal(), kTooManyPrepayments);
}

TEST(PrepaymentCalculation, RefusesAsTheToolDoes) {
    PrepayRequest early = request(0, 0, 0, Method::EqualPrincipal, 0);
    early.prepayYear = 2023;
    EXPECT_EQ(calculatePrepaymentFigures(early).refusal(), kEventOutsideTheLoan);
    EXPECT_EQ(calculatePrepaymentFigures(request(1, 100, 0, Method::EqualPrincipal, 0)).refusal(), kPrepaymentPaysAll);
}

}  // namespace
