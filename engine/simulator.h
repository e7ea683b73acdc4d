#pragma once
// Runs a plan month by month, as banks book a loan: each month's interest on the balance
// at the month's rate, the month's regular payment, then that month's prepayment; a
// payment changed by an event is spread anew over the months left. Nothing is rounded:
// whoever shows a figure rounds it.

#include <vector>

#include "engine/plan.h"
#include "engine/refusable.h"

namespace classes {

// One month of a plan, in yuan.
struct PlanRow {
    int month = 0;          // payment number, 0 for the first
    double payment = 0;     // the regular payment of the month
    double interest = 0;    // its interest
    double principal = 0;   // its principal
    double prepaid = 0;     // paid on top of it after the payment, all principal
    double balance = 0;     // owed after the month
    double annualRate = 0;  // the rate the month's interest was charged at

    bool operator==(const PlanRow&) const = default;
};

struct PlanSummary {
    double paid = 0;      // every payment and prepayment
    double interest = 0;  // every month's interest
    double prepaid = 0;   // every prepayment
    int payments = 0;     // months with a payment: the last one is `payments - 1`

    bool operator==(const PlanSummary&) const = default;
};

struct Simulation {
    std::vector<PlanRow> rows;
    PlanSummary summary;
    // What is paid from each event of the plan on, in the plan's order: the payment of
    // the first month at a changed rate, of the month after a prepayment; 0 where nothing
    // is owed any more.
    std::vector<double> paymentAfter;

    bool operator==(const Simulation&) const = default;
};

// The messages of a plan whose events do not fit the loan.
inline constexpr const char* kEventOutsideTheLoan = "预计提前还款时间与第一次还款时间有矛盾，请查实!";
inline constexpr const char* kPrepaymentPaysAll = "您的提前还款额已足够还清所欠贷款！";

// Refuses an event before the first payment or after the last one still owed, and a
// prepayment amount that is not less than what is owed after its month's payment (that
// is a payoff: the amount is left out to ask for one).
Refusable<Simulation> simulate(const Plan& plan);

// The payment that repays `balance` in `months` equal payments at the monthly rate
// `monthly` (the balance itself spread evenly at a rate of 0).
double equalInstallment(double balance, double monthly, int months);

}  // namespace classes
