#include "engine/prepayment_figures.h"

#include "engine/simulator.h"

namespace classes {

Refusable<PrepaymentFigures> prepaymentFigures(const Loan& loan, CalendarMonth when, std::optional<double> amount,
                                               Handling handling) {
    const long k = when.since(loan.first);
    if (k < 0 || k > loan.months) return Refusal{kEventOutsideTheLoan};
    const Refusable<Simulation> planned = simulate(Plan{loan, {}});
    if (planned.refused()) return Refusal{planned.refusal()};
    const Simulation& before = planned.result();

    PrepaymentFigures f;
    f.scheduledLast = loan.first.plus(loan.months - 1);
    const auto month = static_cast<std::size_t>(k);
    for (std::size_t i = 0; i < month; ++i) {
        f.paidBefore += before.rows[i].payment;
        f.interestBefore += before.rows[i].interest;
    }
    if (month == before.rows.size()) {
        // The month after the last payment: nothing is owed, so nothing is left to pay
        // off, and any amount more pays more than is owed.
        if (amount) return Refusal{kPrepaymentPaysAll};
        f.scheduledPayment = before.rows.empty() ? 0 : before.rows.back().payment;
        f.newLast = when;
        return f;
    }
    f.scheduledPayment = before.rows[month].payment;

    const Refusable<Simulation> changed =
        simulate(Plan{loan, {PrepaymentEvent{static_cast<int>(k), amount, handling}}});
    if (changed.refused()) return Refusal{changed.refusal()};
    const Simulation& after = changed.result();
    const PlanRow& row = after.rows[month];
    f.paidThisMonth = row.payment + row.prepaid;
    f.paymentAfter = after.paymentAfter.front();
    f.interestSaved = before.summary.interest - after.summary.interest;
    f.newLast = loan.first.plus(after.summary.payments - 1);
    return f;
}

}  // namespace classes
