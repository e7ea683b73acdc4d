#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/cal.h"
#include "engine/simulator.h"
#include "same_fen.h"

using namespace classes;
using enginetest::fen;
using enginetest::sameFen;

namespace {

Simulation run(const Plan& plan) {
    const auto out = simulate(plan);
    EXPECT_FALSE(out.refused()) << (out.refused() ? out.refusal() : "");
    return out.refused() ? Simulation{} : out.result();
}

// The loan without events is the schedule of the closed formulas, row by row, whatever
// the amount, rate, term and method.
TEST(Simulator, WithoutEventsItIsTheClosedFormulasSchedule) {
    std::mt19937 random(20270104);
    std::uniform_real_distribution<double> principal(10000, 10000000), rate(0.005, 0.12);
    std::uniform_int_distribution<int> months(1, 360);
    for (int i = 0; i < 1000; ++i) {
        const Loan loan{std::round(principal(random)),
                        std::round(rate(random) * 10000) / 10000,
                        months(random),
                        i % 2 ? Method::EqualPrincipal : Method::EqualInstallment,
                        {2027, 1}};
        SCOPED_TRACE(std::to_string(loan.principal) + " at " + std::to_string(loan.annualRate) + " over " +
                     std::to_string(loan.months) + (i % 2 ? " 等额本金" : " 等额本息"));
        const Schedule closed = loan.method == Method::EqualPrincipal
                                    ? Cal::debj(loan.principal, loan.annualRate, loan.months)
                                    : Cal::debx(loan.principal, loan.annualRate, loan.months);
        const Simulation sim = run(Plan{loan, {}});
        ASSERT_EQ(sim.rows.size(), closed.rows.size());
        for (std::size_t m = 0; m < sim.rows.size(); ++m) {
            const Row& want = closed.rows[m];
            const PlanRow& got = sim.rows[m];
            ASSERT_TRUE(sameFen(got.payment, want.byhk)) << "month " << m;
            ASSERT_TRUE(sameFen(got.interest, want.bylx)) << "month " << m;
            ASSERT_TRUE(sameFen(got.principal, want.bybj)) << "month " << m;
            ASSERT_TRUE(sameFen(got.balance, want.dkye)) << "month " << m;
        }
        EXPECT_TRUE(sameFen(sim.summary.interest, closed.interest));
        EXPECT_TRUE(sameFen(sim.summary.paid, closed.total));
        EXPECT_EQ(sim.summary.payments, loan.months);
    }
}

// What any plan keeps: the principal is repaid exactly, nothing is owed at the end, and
// the summary is the sum of its rows.
TEST(Simulator, RowsRepayThePrincipalAndSumToTheSummary) {
    const Loan loan{1000000, 0.0305, 360, Method::EqualInstallment, {2025, 3}};
    const struct {
        const char* name;
        Plan plan;
    } cases[] = {
        {"several prepayments and a rate change",
         {loan,
          {PrepaymentEvent{12, 100000, Handling::ShortenTerm}, RateChange{24, 0.028},
           PrepaymentEvent{36, 50000, Handling::ReducePayment}, PrepaymentEvent{100, std::nullopt, {}}}}},
        {"等额本金, both handlings",
         {Loan{600000, 0.041, 240, Method::EqualPrincipal, {2020, 1}},
          {PrepaymentEvent{5, 30000, Handling::ReducePayment}, PrepaymentEvent{50, 80000, Handling::ShortenTerm},
           RateChange{60, 0.035}}}},
        {"a rate of 0 from the second year", {loan, {RateChange{12, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Simulation sim = run(c.plan);
        double principal = 0, paid = 0, interest = 0;
        for (const PlanRow& row : sim.rows) {
            principal += row.principal + row.prepaid;
            paid += row.payment + row.prepaid;
            interest += row.interest;
            EXPECT_NEAR(row.payment, row.principal + row.interest, 1e-9);
            EXPECT_GE(row.balance, -1e-6);
        }
        EXPECT_NEAR(principal, c.plan.loan.principal, 1e-4);
        EXPECT_NEAR(sim.rows.back().balance, 0, 1e-6);
        EXPECT_NEAR(sim.summary.paid, paid, 1e-6);
        EXPECT_NEAR(sim.summary.interest, interest, 1e-6);
        EXPECT_EQ(sim.summary.payments, static_cast<int>(sim.rows.size()));
        EXPECT_EQ(sim.paymentAfter.size(), c.plan.events.size());
    }
}

TEST(Simulator, ARateChangeSpreadsThePaymentAnewOrMovesTheInterest) {
    const Loan loan{1000000, 0.0305, 360, Method::EqualInstallment, {2025, 1}};
    // To the same rate: nothing changes.
    const Simulation same = run(Plan{loan, {RateChange{60, 0.0305}}});
    const Simulation plain = run(Plan{loan, {}});
    EXPECT_TRUE(sameFen(same.summary.interest, plain.summary.interest));

    // From payment 61 on at 2.8 %: the balance after 60 payments over the 300 left.
    const Simulation lower = run(Plan{loan, {RateChange{60, 0.028}}});
    const double owed = plain.rows[59].balance;
    EXPECT_TRUE(sameFen(lower.rows[60].interest, owed * 0.028 / 12));
    EXPECT_TRUE(sameFen(lower.paymentAfter[0], equalInstallment(owed, 0.028 / 12, 300)));
    EXPECT_EQ(lower.summary.payments, 360);
    EXPECT_LT(lower.summary.interest, plain.summary.interest);

    // 等额本金: the monthly principal stays, the interest follows the rate.
    const Loan even{1200000, 0.04, 240, Method::EqualPrincipal, {2025, 1}};
    const Simulation evenLower = run(Plan{even, {RateChange{12, 0.03}}});
    EXPECT_DOUBLE_EQ(evenLower.rows[12].principal, 5000);
    EXPECT_TRUE(sameFen(evenLower.rows[12].interest, (1200000 - 12 * 5000) * 0.03 / 12));
}

TEST(Simulator, EqualPrincipalPrepaymentsKeepTheTermOrThePrincipal) {
    const Loan loan{1200000, 0.04, 240, Method::EqualPrincipal, {2025, 1}};  // 5,000 of principal a month
    // Prepaying 115,000 with the 13th payment: 1,020,000 owed over the 227 months left.
    const Simulation reduce = run(Plan{loan, {PrepaymentEvent{12, 115000, Handling::ReducePayment}}});
    EXPECT_EQ(reduce.summary.payments, 240);
    EXPECT_NEAR(reduce.rows[13].principal, 1020000.0 / 227, 1e-9);
    // Keeping 5,000 a month: 204 months more (1,020,000 = 204 × 5,000).
    const Simulation shorten = run(Plan{loan, {PrepaymentEvent{12, 115000, Handling::ShortenTerm}}});
    EXPECT_EQ(shorten.summary.payments, 13 + 204);
    EXPECT_DOUBLE_EQ(shorten.rows[13].principal, 5000);
    EXPECT_NEAR(shorten.rows.back().principal, 5000, 1e-6);
    // 2,500 more: 1,017,500 owed, 203 months of 5,000 and a last one of 2,500.
    const Simulation odd = run(Plan{loan, {PrepaymentEvent{12, 117500, Handling::ShortenTerm}}});
    EXPECT_EQ(odd.summary.payments, 13 + 204);
    EXPECT_NEAR(odd.rows.back().principal, 2500, 1e-6);
}

TEST(Simulator, RefusesEventsOutsideTheLoanAndAmountsThatPayEverything) {
    const Loan loan{300000, 0.04, 24, Method::EqualInstallment, {2026, 1}};
    const double owedAfterFirst = run(Plan{loan, {}}).rows[0].balance;
    const struct {
        const char* name;
        Event event;
        const char* refusal;
    } cases[] = {
        {"before the first payment", PrepaymentEvent{-1, 1000, {}}, kEventOutsideTheLoan},
        {"after the last payment", PrepaymentEvent{24, std::nullopt, {}}, kEventOutsideTheLoan},
        {"a rate change after the last payment", RateChange{30, 0.03}, kEventOutsideTheLoan},
        {"in the last month: nothing is owed after it", PrepaymentEvent{23, std::nullopt, {}}, kPrepaymentPaysAll},
        {"all that is owed, as an amount", PrepaymentEvent{0, owedAfterFirst, {}}, kPrepaymentPaysAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = simulate(Plan{loan, {c.event}});
        ASSERT_TRUE(out.refused());
        EXPECT_EQ(out.refusal(), c.refusal);
    }
    // A fen less is a prepayment, and the month after pays the rest with its interest.
    const Simulation fenShort = run(Plan{loan, {PrepaymentEvent{0, owedAfterFirst - 0.01, {}}}});
    EXPECT_EQ(fenShort.summary.payments, 2);
    EXPECT_NEAR(fenShort.rows[1].payment, 0.01 * (1 + 0.04 / 12), 1e-9);
    // A prepayment after a payoff lies outside the loan.
    const auto late = simulate(Plan{loan, {PrepaymentEvent{3, std::nullopt, {}}, PrepaymentEvent{5, 1000, {}}}});
    ASSERT_TRUE(late.refused());
    EXPECT_EQ(late.refusal(), kEventOutsideTheLoan);
}

}  // namespace
