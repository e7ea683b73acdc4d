#pragma once
// A loan and what happens to it: the plan the simulator runs month by month. A new
// need (a penalty, a repricing) is a new kind of event here, not a new engine.

#include <optional>
#include <variant>
#include <vector>

#include "engine/calendar_month.h"

namespace classes {

enum class Method {
    EqualInstallment,  // 等额本息: the same payment every month
    EqualPrincipal,    // 等额本金: the same principal every month, the interest on top
};

struct Loan {
    double principal = 0;   // yuan
    double annualRate = 0;  // a fraction: 0.0305 for 3.05 %
    int months = 0;         // the term, in payments
    Method method = Method::EqualInstallment;
    CalendarMonth first;  // the month of the first payment
};

// What a partial prepayment changes afterwards.
enum class Handling {
    ShortenTerm,    // 缩短还款年限: the payment (等额本金: the monthly principal) stays, fewer months
    ReducePayment,  // 减少月还款额: the months stay, the payment is spread anew
};

inline Handling otherHandling(Handling h) {
    return h == Handling::ShortenTerm ? Handling::ReducePayment : Handling::ShortenTerm;
}

// Paid in the month of payment `month` (0: the first payment), after that month's
// regular payment: `amount` yuan of principal, or everything still owed when absent.
struct PrepaymentEvent {
    int month = 0;
    std::optional<double> amount;
    Handling handling = Handling::ReducePayment;
};

// From payment `month` on, interest at `annualRate`; the payment is spread anew over
// the months left (等额本息), or the interest follows the rate (等额本金).
struct RateChange {
    int month = 0;
    double annualRate = 0;
};

using Event = std::variant<PrepaymentEvent, RateChange>;

// The events in month order; at the same month a rate change comes before a prepayment.
struct Plan {
    Loan loan;
    std::vector<Event> events;
};

}  // namespace classes
