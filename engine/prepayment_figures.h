#pragma once
// What one prepayment of a running loan costs and saves, against the loan as planned:
// the figures of the prepayment panel and of `loancalc-cli prepay`, as numbers.

#include <optional>

#include "engine/plan.h"
#include "engine/refusable.h"

namespace classes {

struct PrepaymentFigures {
    double scheduledPayment = 0;  // 原月还款额: the prepayment month's payment as planned
    double paidBefore = 0;        // 已还款总额: the payments before the prepayment month
    double interestBefore = 0;    // 已还利息额: their interest
    double paidThisMonth = 0;     // 该月一次还款额: the month's payment and the prepayment
    double paymentAfter = 0;      // 下月起月还款额: 0 once nothing is owed
    double interestSaved = 0;     // 节省利息支出: the plan's interest less the new plan's
    CalendarMonth scheduledLast;  // 原最后还款期
    CalendarMonth newLast;        // 新的最后还款期
};

// A prepayment in month `when` of `amount` yuan, or of everything owed when absent. The
// month may be any from the first payment to the one after the last; the amount must be
// less than what is owed after the month's payment.
Refusable<PrepaymentFigures> prepaymentFigures(const Loan& loan, CalendarMonth when, std::optional<double> amount,
                                               Handling handling);

}  // namespace classes
