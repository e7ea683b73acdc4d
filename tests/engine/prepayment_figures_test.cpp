#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/prepayment_figures.h"
#include "engine/simulator.h"
#include "same_fen.h"

using namespace classes;
using enginetest::fen;
using enginetest::sameFen;

namespace {

PrepaymentFigures figures(const Loan& loan, CalendarMonth when, std::optional<double> amount, Handling handling) {
    const auto out = prepaymentFigures(loan, when, amount, handling);
    EXPECT_FALSE(out.refused()) << (out.refused() ? out.refusal() : "");
    return out.refused() ? PrepaymentFigures{} : out.result();
}

// The same prepayment of an equal-installment loan from the annuity formulas alone, with
// no month-by-month loop: the balance after j payments is P0(1+m)^j − A((1+m)^j − 1)/m.
struct Independent {
    double A, paidBefore, interestBefore, paidThisMonth, paymentAfter, saved;
    long lastOffset;  // months from the first payment to the new last one
};

Independent bankArithmetic(double P0, double rate, int N, int k, std::optional<double> W, Handling h) {
    const double m = rate / 12;
    const auto annuity = [m](double B, double n) { return B * m * std::pow(1 + m, n) / (std::pow(1 + m, n) - 1); };
    const auto owed = [&](double A, int j) { return P0 * std::pow(1 + m, j) - A * (std::pow(1 + m, j) - 1) / m; };
    Independent r{};
    r.A = annuity(P0, N);
    r.paidBefore = r.A * k;
    r.interestBefore = r.paidBefore - (P0 - owed(r.A, k));
    const double afterPayment = owed(r.A, k + 1);
    if (!W) {
        r.paidThisMonth = r.A + afterPayment;
        r.saved = r.A * N - r.paidBefore - r.paidThisMonth;
        r.lastOffset = k;
        return r;
    }
    const double left = afterPayment - *W;
    r.paidThisMonth = r.A + *W;
    double months = N - k - 1;
    if (h == Handling::ShortenTerm) months = std::ceil(-std::log(1 - left * m / r.A) / std::log(1 + m) - 1e-9);
    r.paymentAfter = annuity(left, months);
    r.saved = r.A * N - r.paidBefore - r.paidThisMonth - r.paymentAfter * months;
    r.lastOffset = k + static_cast<long>(months);
    return r;
}

// Thousands of prepayments, any month of the term, any amount up to the payoff, either
// handling: every figure to the fen as the annuity formulas give it.
TEST(PrepaymentFigures, AgreeWithTheBankArithmeticOfTheAnnuityFormulas) {
    std::mt19937 random(33);
    std::uniform_real_distribution<double> principal(50000, 5000000), rate(0.02, 0.08), share(0, 1);
    std::uniform_int_distribution<int> term(24, 360);
    for (int i = 0; i < 4000; ++i) {
        const int N = term(random);
        const Loan loan{std::round(principal(random)),
                        std::round(rate(random) * 10000) / 10000,
                        N,
                        Method::EqualInstallment,
                        {2024, 7}};
        const int k = std::uniform_int_distribution<int>(0, N - 2)(random);
        const Handling h = i % 2 ? Handling::ShortenTerm : Handling::ReducePayment;
        const Independent whole = bankArithmetic(loan.principal, loan.annualRate, N, k, std::nullopt, h);
        const double afterPayment = whole.paidThisMonth - whole.A;
        // Every fifth a payoff; the others an amount short of it, a few fen short included.
        std::optional<double> W;
        if (i % 5) W = i % 7 == 0 ? std::floor(afterPayment * 100) / 100 - 0.01 : fen(afterPayment * share(random));
        if (W && !(*W < afterPayment - 1e-6)) continue;
        SCOPED_TRACE("loan " + std::to_string(loan.principal) + " at " + std::to_string(loan.annualRate) + " over " +
                     std::to_string(N) + ", prepaid after " + std::to_string(k) +
                     " payments: " + (W ? std::to_string(*W) : std::string("the payoff")));
        const Independent want = bankArithmetic(loan.principal, loan.annualRate, N, k, W, h);
        const PrepaymentFigures got = figures(loan, loan.first.plus(k), W, h);
        EXPECT_TRUE(sameFen(got.scheduledPayment, want.A));
        EXPECT_TRUE(sameFen(got.paidBefore, want.paidBefore));
        EXPECT_TRUE(sameFen(got.interestBefore, want.interestBefore));
        EXPECT_TRUE(sameFen(got.paidThisMonth, want.paidThisMonth));
        EXPECT_TRUE(sameFen(got.paymentAfter, want.paymentAfter));
        EXPECT_TRUE(sameFen(got.interestSaved, want.saved));
        EXPECT_EQ(got.newLast, loan.first.plus(want.lastOffset));
        EXPECT_EQ(got.scheduledLast, loan.first.plus(N - 1));
    }
}

// A prepayment of 0 is the plan as it was: no saving, the same payment, the same end.
TEST(PrepaymentFigures, NothingPrepaidChangesNothing) {
    for (Method method : {Method::EqualInstallment, Method::EqualPrincipal}) {
        for (Handling h : {Handling::ShortenTerm, Handling::ReducePayment}) {
            const Loan loan{1000000, 0.0305, 360, method, {2024, 1}};
            const PrepaymentFigures f = figures(loan, {2027, 2}, 0, h);
            EXPECT_EQ(fen(f.interestSaved), 0);
            EXPECT_EQ(f.newLast, f.scheduledLast);
            EXPECT_EQ(fen(f.paidThisMonth), fen(f.scheduledPayment));
            const PlanRow next = simulate(Plan{loan, {}}).result().rows[38];
            EXPECT_EQ(fen(f.paymentAfter), fen(next.payment));
        }
    }
}

// The saving grows with the amount, by no more than the amount would have cost in
// interest over the rest of the loan; where a shorter term drops a whole month, by at
// most one payment more. The new end never comes later.
TEST(PrepaymentFigures, TheSavingGrowsWithTheAmountAndNeverJumps) {
    const Loan loan{1000000, 0.0305, 360, Method::EqualInstallment, {2024, 1}};
    const CalendarMonth when{2027, 2};  // after 37 payments
    const double m = 0.0305 / 12, monthsLeft = 360 - 37 - 1;
    const double growth = std::pow(1 + m, monthsLeft) - 1;
    for (Method method : {Method::EqualInstallment, Method::EqualPrincipal}) {
        for (Handling h : {Handling::ShortenTerm, Handling::ReducePayment}) {
            SCOPED_TRACE(std::string(method == Method::EqualPrincipal ? "等额本金" : "等额本息") +
                         (h == Handling::ShortenTerm ? ", shorten" : ", reduce"));
            Loan l = loan;
            l.method = method;
            PrepaymentFigures last = figures(l, when, 0, h);
            const double step = 2500;
            const double aMonth = h == Handling::ShortenTerm ? last.scheduledPayment : 0;
            for (double amount = step;; amount += step) {
                const auto out = prepaymentFigures(l, when, amount, h);
                if (out.refused()) break;
                const PrepaymentFigures& f = out.result();
                EXPECT_GE(f.interestSaved, last.interestSaved - 1e-6) << amount;
                EXPECT_LE(f.interestSaved - last.interestSaved, step * growth + aMonth + 1e-6) << amount;
                EXPECT_LE(f.newLast.index(), last.newLast.index()) << amount;
                last = f;
            }
            EXPECT_GT(last.interestSaved, 100000);
        }
    }
}

// Near the payoff a yuan more is a yuan more: 1,000,000 over 30 years at 3.05 %, prepaid
// after 37 payments, where the saving once fell by 3,574 yuan from 932,176 to 932,177.
TEST(PrepaymentFigures, AYuanMoreNearThePayoffChangesAlmostNothing) {
    const Loan loan{1000000, 0.0305, 360, Method::EqualInstallment, {2024, 1}};
    for (Handling h : {Handling::ShortenTerm, Handling::ReducePayment}) {
        const PrepaymentFigures a = figures(loan, {2027, 2}, 932176, h), b = figures(loan, {2027, 2}, 932177, h);
        EXPECT_GT(a.paymentAfter, 0);
        EXPECT_GE(b.interestSaved, a.interestSaved);
        EXPECT_LE(b.interestSaved - a.interestSaved, 10);
        EXPECT_LE(a.paymentAfter - b.paymentAfter, 10);
    }
}

// The amount is refused exactly from what is owed after the month's payment: the
// payoff less that payment, (P0 − P)(1 + m) − A in the terms of the running loan.
TEST(PrepaymentFigures, TheAmountIsRefusedFromThePayoffOn) {
    const Loan loan{1000000, 0.0305, 360, Method::EqualInstallment, {2024, 1}};
    const PrepaymentFigures payoff = figures(loan, {2027, 2}, std::nullopt, {});
    const double owed = payoff.paidThisMonth - payoff.scheduledPayment;
    for (Handling h : {Handling::ShortenTerm, Handling::ReducePayment}) {
        EXPECT_FALSE(prepaymentFigures(loan, {2027, 2}, owed - 0.01, h).refused());
        const auto all = prepaymentFigures(loan, {2027, 2}, owed, h);
        ASSERT_TRUE(all.refused());
        EXPECT_EQ(all.refusal(), kPrepaymentPaysAll);
    }
    // Just short of it, one small payment is left for the month after.
    const PrepaymentFigures rest = figures(loan, {2027, 2}, owed - 100, Handling::ShortenTerm);
    EXPECT_EQ(rest.newLast, (CalendarMonth{2027, 3}));
    EXPECT_TRUE(sameFen(rest.paymentAfter, 100 * (1 + 0.0305 / 12)));
}

TEST(PrepaymentFigures, MonthsOutsideTheLoanAndTheMonthAfterIt) {
    const Loan loan{500000, 0.0756, 240, Method::EqualInstallment, {2008, 1}};
    for (CalendarMonth when : {CalendarMonth{2007, 12}, CalendarMonth{2028, 2}}) {
        const auto out = prepaymentFigures(loan, when, std::nullopt, {});
        ASSERT_TRUE(out.refused());
        EXPECT_EQ(out.refusal(), kEventOutsideTheLoan);
    }
    // The month after the last payment: nothing is owed, nothing to pay or save.
    const PrepaymentFigures after = figures(loan, {2028, 1}, std::nullopt, {});
    EXPECT_EQ(after.paidThisMonth, 0);
    EXPECT_EQ(after.interestSaved, 0);
    EXPECT_EQ(after.newLast, (CalendarMonth{2028, 1}));
    EXPECT_TRUE(sameFen(after.paidBefore, after.scheduledPayment * 240));
    EXPECT_EQ(prepaymentFigures(loan, {2028, 1}, 0, {}).refusal(), kPrepaymentPaysAll);
}

}  // namespace
