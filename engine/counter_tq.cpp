#include <cmath>

#include "engine/counter.h"
#include "engine/number_format.h"
#include "engine/prepayment_figures.h"

namespace classes {

Refusable<Prepayment> Counter::tqCount(double loanWan, double months, double annualRate, int firstYear, int firstMonth,
                                       int prepayYear, int prepayMonth, int kind, double prepayWan, int handling,
                                       const NumberFormat& F) {
    const Loan loan{loanWan * 10000, annualRate, static_cast<int>(months), Method::EqualInstallment,
                    CalendarMonth{firstYear, firstMonth}};
    const std::optional<double> amount = kind == 1 ? std::optional<double>(prepayWan * 10000) : std::nullopt;
    const Refusable<PrepaymentFigures> figures =
        prepaymentFigures(loan, CalendarMonth{prepayYear, prepayMonth}, amount,
                          handling == 0 ? Handling::ShortenTerm : Handling::ReducePayment);
    if (figures.refused()) return Refusal{figures.refusal()};
    const PrepaymentFigures& f = figures.result();

    auto amountText = [&F](double yuan) { return F.format(std::floor(yuan * 100 + 0.5) / 100); };
    return Prepayment{amountText(f.scheduledPayment), amountText(f.paidBefore),   amountText(f.interestBefore),
                      amountText(f.paidThisMonth),    amountText(f.paymentAfter), amountText(f.interestSaved),
                      monthText(f.scheduledLast),     monthText(f.newLast),       ""};
}

}  // namespace classes
