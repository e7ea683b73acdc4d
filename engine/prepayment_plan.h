#pragma once
// A plan of several prepayments of a running loan of either method, with an optional
// penalty, against the loan as planned: the figures of the prepayment calculator for the
// plan as chosen and for the same plan with the other handling, so that the two can be
// weighed side by side.

#include <optional>
#include <vector>

#include "engine/cal.h"
#include "engine/plan.h"
#include "engine/refusable.h"
#include "engine/simulator.h"

namespace classes {

struct PlannedPrepayment {
    CalendarMonth when;
    std::optional<double> amount;  // yuan; absent: everything still owed
    Handling handling = Handling::ReducePayment;
};

// What a plan comes to under one choice of handlings.
struct PlanOutcome {
    Simulation simulation;             // the new plan month by month
    std::vector<double> paymentAfter;  // the payment from the month after each prepayment
    double interestSaved = 0;          // the loan's interest as planned less the new plan's
    double penalty = 0;                // 违约金: the penalty rate of every amount prepaid
    double savedNetOfPenalty = 0;
    CalendarMonth newLast;  // 新的最后还款期
    Handling handling = Handling::ReducePayment;  // the first prepayment's, as this plan takes it

    bool operator==(const PlanOutcome&) const = default;
};

struct PrepaymentPlanFigures {
    // As planned, before the first prepayment: its month's payment, and the payments and
    // their interest before it.
    double scheduledPayment = 0;
    double paidBefore = 0;
    double interestBefore = 0;
    // The first prepayment's month: its payment and the amount prepaid.
    double paidThisMonth = 0;
    CalendarMonth scheduledLast;
    PlanOutcome chosen;  // the handlings as given
    // Every prepayment with the other handling; absent where that plan cannot be (a
    // shorter term ends before a later prepayment's month).
    std::optional<PlanOutcome> other;

    bool operator==(const PrepaymentPlanFigures&) const = default;
};

// One month of a new plan as a schedule shows it.
struct PlanMonth {
    // byhk: the month's payment with its prepayment; bybj: the principal with it; bylx:
    // the interest; dkye: what is owed after the month.
    Row paid{};
    double prepaid = 0;       // the prepayment, on top of the payment
    bool prepayment = false;  // a prepayment of the plan stands in the month, even one of 0
};

// A new plan month by month, from the loan's first payment to the plan's last.
struct PlanSchedule {
    CalendarMonth first;  // the month of months[0]
    std::vector<PlanMonth> months;
};

inline constexpr int kMaxPrepayments = 11;
inline constexpr const char* kTooManyPrepayments = "提前还款最多11次！";

// The prepayments in any order (they are taken in month order); `penaltyRate` a fraction
// of every amount prepaid. Refuses none or more than kMaxPrepayments, a month outside
// the loan (from the first payment to the one after the last, where only a payoff, of
// nothing, may stand), and an amount not less than what is owed after its month's
// payment.
Refusable<PrepaymentPlanFigures> prepaymentPlanFigures(const Loan& loan, std::vector<PlannedPrepayment> prepayments,
                                                       double penaltyRate = 0);

// The loan with the prepayments under their handlings, month by month: the new plan that
// prepaymentPlanFigures gives as chosen, refused where it refuses.
Refusable<PlanSchedule> prepaymentSchedule(const Loan& loan, std::vector<PlannedPrepayment> prepayments);

}  // namespace classes
