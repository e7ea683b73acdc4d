#include "engine/prepayment_figures.h"

#include "engine/prepayment_plan.h"

namespace classes {

// A plan of this one prepayment, read for the figures of the chosen handling.
Refusable<PrepaymentFigures> prepaymentFigures(const Loan& loan, CalendarMonth when, std::optional<double> amount,
                                               Handling handling) {
    const Refusable<PrepaymentPlanFigures> plan = prepaymentPlanFigures(loan, {{when, amount, handling}});
    if (plan.refused()) return Refusal{plan.refusal()};
    const PrepaymentPlanFigures& p = plan.result();
    PrepaymentFigures f;
    f.scheduledPayment = p.scheduledPayment;
    f.paidBefore = p.paidBefore;
    f.interestBefore = p.interestBefore;
    f.paidThisMonth = p.paidThisMonth;
    f.paymentAfter = p.chosen.paymentAfter.front();
    f.interestSaved = p.chosen.interestSaved;
    f.scheduledLast = p.scheduledLast;
    f.newLast = p.chosen.newLast;
    return f;
}

}  // namespace classes
