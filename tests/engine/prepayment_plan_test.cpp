#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/prepayment_figures.h"
#include "engine/prepayment_plan.h"
#include "same_fen.h"

using namespace classes;
using enginetest::fen;
using enginetest::sameFen;

namespace {

// A plan of prepayments worked out segment by segment with the closed forms of each
// method, no month-by-month loop: between two prepayments an equal-installment balance
// grows to B(1+m)^j − A((1+m)^j − 1)/m, and an equal-principal one pays the interest
// m(jB − p·j(j − 1)/2).
struct Worked {
    double interest = 0, prepaid = 0;
    long payments = 0;
    std::vector<double> paymentAfter;
};

struct Step {
    int k;          // payments before the prepayment month
    double amount;  // < 0: the payoff
    Handling handling;
};

Worked bankArithmetic(const Loan& loan, const std::vector<Step>& steps) {
    const double m = loan.annualRate / 12;
    const bool even = loan.method == Method::EqualPrincipal;
    const auto annuity = [m](double B, double n) { return B * m * std::pow(1 + m, n) / (std::pow(1 + m, n) - 1); };
    Worked w;
    double B = loan.principal;
    long left = loan.months, done = 0;
    double A = annuity(B, left), p = B / left;
    // j payments from here: their interest, and the balance after them.
    const auto run = [&](long j) {
        if (even) {
            w.interest += m * (j * B - p * j * (j - 1) / 2.0);
            B = j == left ? 0 : B - j * p;
        } else {
            // To the end, the payments repay the balance exactly: A·j less it is their interest.
            const double after = j == left ? 0 : B * std::pow(1 + m, j) - A * (std::pow(1 + m, j) - 1) / m;
            w.interest += A * j - (B - after);
            B = after;
        }
        left -= j, done += j;
    };
    for (const Step& s : steps) {
        run(s.k + 1 - done);
        const double W = s.amount < 0 ? B : s.amount;
        w.prepaid += W;
        B -= W;
        if (s.amount < 0) {
            left = 0;
            w.paymentAfter.push_back(0);
            break;
        }
        if (s.handling == Handling::ReducePayment) {
            A = annuity(B, left), p = B / left;
        } else if (even) {
            left = static_cast<long>(std::ceil(B / p - 1e-9));
        } else {
            left = static_cast<long>(std::ceil(-std::log(1 - B * m / A) / std::log(1 + m) - 1e-9));
            A = annuity(B, left);
        }
        // The month after: a whole month's principal, or, as the last, what is left.
        w.paymentAfter.push_back(!even ? A : left == 1 ? B * (1 + m) : p + B * m);
    }
    if (left > 0) run(left);
    w.payments = done;
    return w;
}

// Random plans of 1 to 11 prepayments on both methods, both handlings mixed, with and
// without a penalty: the saving, the end, the payment after each prepayment and the
// penalty to the fen, as the closed forms give them.
TEST(PrepaymentPlan, AgreesWithTheBankArithmeticOfEachMethod) {
    std::mt19937 random(35);
    std::uniform_real_distribution<double> principal(200000, 3000000), rate(0.025, 0.06), share(0, 1);
    int checked = 0;
    for (int i = 0; i < 1500; ++i) {
        const Loan loan{std::round(principal(random)),
                        std::round(rate(random) * 10000) / 10000,
                        std::uniform_int_distribution<int>(60, 360)(random),
                        i % 2 ? Method::EqualPrincipal : Method::EqualInstallment,
                        {2025, 4}};
        const double penalty = i % 3 == 0 ? 0.01 : 0;
        // Months one after another, amounts a share of what is owed then; every
        // seventh plan ends in a payoff.
        std::vector<Step> steps;
        const int count = std::uniform_int_distribution<int>(1, kMaxPrepayments)(random);
        int k = -1;
        for (int s = 0; s < count; ++s) {
            k += std::uniform_int_distribution<int>(1, 8)(random);
            steps.push_back({k, 0, share(random) < 0.5 ? Handling::ShortenTerm : Handling::ReducePayment});
        }
        // Amounts from the arithmetic of the plan so far, so that none pays all.
        bool fits = true;
        for (std::size_t s = 0; s < steps.size() && fits; ++s) {
            std::vector<Step> before(steps.begin(), steps.begin() + static_cast<long>(s) + 1);
            before.back().amount = 0;
            const Worked w = bankArithmetic(loan, before);
            if (w.payments <= before.back().k + 1) fits = false;
            // What is owed after the month's payment: what a payoff there would pay.
            before.back().amount = -1;
            const Worked all = bankArithmetic(loan, before);
            const double owed = all.prepaid - w.prepaid;
            steps[s].amount = i % 7 == 0 && s + 1 == steps.size() ? -1 : fen(owed * share(random) * 0.6);
        }
        if (!fits) continue;
        std::vector<PlannedPrepayment> plan;
        for (const Step& s : steps)
            plan.push_back(
                {loan.first.plus(s.k), s.amount < 0 ? std::nullopt : std::optional<double>(s.amount), s.handling});
        SCOPED_TRACE("plan " + std::to_string(i));
        const auto out = prepaymentPlanFigures(loan, plan, penalty);
        if (out.refused()) {
            // A shorter term may end before a later prepayment: then the closed forms
            // too find the month past the end.
            const Worked w = bankArithmetic(loan, std::vector<Step>(steps.begin(), steps.end() - 1));
            EXPECT_LE(w.payments, steps.back().k) << out.refusal();
            continue;
        }
        ++checked;
        const Worked want = bankArithmetic(loan, steps);
        const Worked none = bankArithmetic(loan, {});
        const PlanOutcome& got = out.result().chosen;
        EXPECT_TRUE(sameFen(got.interestSaved, none.interest - want.interest));
        EXPECT_TRUE(sameFen(got.penalty, penalty * want.prepaid));
        EXPECT_TRUE(sameFen(got.savedNetOfPenalty, none.interest - want.interest - penalty * want.prepaid));
        EXPECT_EQ(got.newLast, loan.first.plus(want.payments - 1));
        ASSERT_EQ(got.paymentAfter.size(), want.paymentAfter.size());
        for (std::size_t s = 0; s < want.paymentAfter.size(); ++s) {
            EXPECT_TRUE(sameFen(got.paymentAfter[s], want.paymentAfter[s])) << "after prepayment " << s;
        }
    }
    // Most plans are worked out, not skipped or refused.
    EXPECT_GT(checked, 1000);
}

// One prepayment is the prepayment calculator's figures; the other handling beside it
// is that calculator's figures of the other handling.
TEST(PrepaymentPlan, OnePrepaymentIsThePrepaymentCalculatorsFiguresWithTheOtherBesideIt) {
    for (Method method : {Method::EqualInstallment, Method::EqualPrincipal}) {
        const Loan loan{1000000, 0.0305, 360, method, {2024, 1}};
        const CalendarMonth when{2027, 1};
        const auto plan = prepaymentPlanFigures(loan, {{when, 200000, Handling::ShortenTerm}}).result();
        const auto shorten = prepaymentFigures(loan, when, 200000, Handling::ShortenTerm).result();
        const auto reduce = prepaymentFigures(loan, when, 200000, Handling::ReducePayment).result();
        EXPECT_EQ(plan.scheduledPayment, shorten.scheduledPayment);
        EXPECT_EQ(plan.paidBefore, shorten.paidBefore);
        EXPECT_EQ(plan.paidThisMonth, shorten.paidThisMonth);
        EXPECT_EQ(plan.chosen.interestSaved, shorten.interestSaved);
        EXPECT_EQ(plan.chosen.newLast, shorten.newLast);
        ASSERT_TRUE(plan.other.has_value());
        EXPECT_EQ(plan.other->interestSaved, reduce.interestSaved);
        EXPECT_EQ(plan.other->paymentAfter.front(), reduce.paymentAfter);
        EXPECT_EQ(plan.other->newLast, reduce.scheduledLast);
        // A shorter term saves more than a lower payment.
        EXPECT_GT(plan.chosen.interestSaved, plan.other->interestSaved);
    }
}

TEST(PrepaymentPlan, RefusesWhatCannotBePlanned) {
    const Loan loan{500000, 0.04, 120, Method::EqualInstallment, {2026, 1}};
    const auto refusal = [&](std::vector<PlannedPrepayment> plan) {
        const auto out = prepaymentPlanFigures(loan, std::move(plan));
        return out.refused() ? out.refusal() : std::string();
    };
    std::vector<PlannedPrepayment> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({loan.first.plus(i * 2), 1000, Handling::ReducePayment});
    EXPECT_EQ(refusal({}), kTooManyPrepayments);
    EXPECT_EQ(refusal(twelve), kTooManyPrepayments);
    twelve.pop_back();
    EXPECT_EQ(refusal(twelve), "");
    EXPECT_EQ(refusal({{{2025, 12}, 1000, {}}}), kEventOutsideTheLoan);
    EXPECT_EQ(refusal({{{2036, 2}, std::nullopt, {}}}), kEventOutsideTheLoan);
    EXPECT_EQ(refusal({{{2036, 1}, 1000, {}}}), kPrepaymentPaysAll);
    EXPECT_EQ(refusal({{{2026, 6}, 600000, {}}}), kPrepaymentPaysAll);
    // After a payoff nothing more can be prepaid.
    EXPECT_EQ(refusal({{{2026, 6}, std::nullopt, {}}, {{2027, 6}, 1000, {}}}), kEventOutsideTheLoan);
    // The payoff in the month after the last payment pays nothing and ends there.
    const auto after = prepaymentPlanFigures(loan, {{{2036, 1}, std::nullopt, {}}}).result();
    EXPECT_EQ(after.chosen.newLast, (CalendarMonth{2036, 1}));
    EXPECT_TRUE(sameFen(after.chosen.interestSaved, 0));
}

// The month after the last payment of the loan as planned is past the end of a plan
// that ends sooner: a payoff there is refused as any later prepayment is, and a second
// payoff there pays nothing more, as in any other month.
TEST(PrepaymentPlan, APayoffAfterTheTermIsPastTheEndOfAShorterPlan) {
    const Loan loan{500000, 0.04, 120, Method::EqualInstallment, {2026, 1}};
    const PlannedPrepayment afterTheTerm{{2036, 1}, std::nullopt, {}};
    const auto refusal = [&](std::vector<PlannedPrepayment> plan) {
        const auto out = prepaymentPlanFigures(loan, std::move(plan));
        return out.refused() ? out.refusal() : std::string();
    };
    EXPECT_EQ(refusal({{{2026, 6}, 300000, Handling::ShortenTerm}, afterTheTerm}), kEventOutsideTheLoan);
    EXPECT_EQ(refusal({{{2026, 6}, std::nullopt, {}}, afterTheTerm}), kEventOutsideTheLoan);
    EXPECT_EQ(refusal({afterTheTerm, afterTheTerm}), kPrepaymentPaysAll);

    // A lower payment keeps the term, so the month is still the one after its end; the
    // same plan with a shorter term is not, and stands absent beside it.
    const auto reduced = prepaymentPlanFigures(loan, {{{2026, 6}, 300000, Handling::ReducePayment}, afterTheTerm});
    ASSERT_FALSE(reduced.refused());
    EXPECT_EQ(reduced.result().chosen.newLast, (CalendarMonth{2036, 1}));
    EXPECT_EQ(reduced.result().chosen.paymentAfter.size(), 2u);
    EXPECT_FALSE(reduced.result().other.has_value());
}

}  // namespace
