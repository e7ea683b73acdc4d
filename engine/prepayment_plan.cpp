#include "engine/prepayment_plan.h"

#include <algorithm>

namespace classes {

namespace {

// The prepayments in month order, or why a plan of them cannot be: none or too many, or
// a month outside the loan (from the first payment to the one after the last).
Refusable<std::vector<PlannedPrepayment>> inMonthOrder(const Loan& loan, std::vector<PlannedPrepayment> prepayments) {
    if (prepayments.empty() || prepayments.size() > static_cast<std::size_t>(kMaxPrepayments))
        return Refusal{kTooManyPrepayments};
    std::stable_sort(
        prepayments.begin(), prepayments.end(),
        [](const PlannedPrepayment& a, const PlannedPrepayment& b) { return a.when.index() < b.when.index(); });
    for (const PlannedPrepayment& p : prepayments) {
        const long k = p.when.since(loan.first);
        if (k < 0 || k > loan.months) return Refusal{kEventOutsideTheLoan};
    }
    return prepayments;
}

struct NewPlan {
    Simulation simulation;
    // A payoff in the month after the last payment, which pays nothing and has no row.
    std::optional<CalendarMonth> payoffAfterTheEnd;
    std::vector<int> prepaymentMonths;  // of the rows, in month order, once each
};

// The plan with the prepayments, which stand in month order, under the handlings given
// or under the other ones.
Refusable<NewPlan> newPlan(const Loan& loan, const std::vector<PlannedPrepayment>& prepayments, bool swapped) {
    Plan plan{loan, {}};
    NewPlan out;
    for (const PlannedPrepayment& p : prepayments) {
        const long k = p.when.since(loan.first);
        if (k == loan.months) {
            // Nothing is owed after the last payment: a payoff then pays nothing, and
            // after it nothing more can be paid, as after any payoff in its month.
            if (p.amount || out.payoffAfterTheEnd) return Refusal{kPrepaymentPaysAll};
            out.payoffAfterTheEnd = p.when;
            continue;
        }
        plan.events.push_back(
            PrepaymentEvent{static_cast<int>(k), p.amount, swapped ? otherHandling(p.handling) : p.handling});
        if (out.prepaymentMonths.empty() || out.prepaymentMonths.back() != k)
            out.prepaymentMonths.push_back(static_cast<int>(k));
    }
    Refusable<Simulation> run = simulate(plan);
    if (run.refused()) return Refusal{run.refusal()};
    // That month is after the plan's last payment only while the plan runs its whole
    // term: after a shorter term or an earlier payoff it lies past the end, as any later
    // prepayment would.
    if (out.payoffAfterTheEnd && run.result().summary.payments < loan.months) return Refusal{kEventOutsideTheLoan};
    out.simulation = run.result();
    return out;
}

Refusable<PlanOutcome> outcome(const Loan& loan, const std::vector<PlannedPrepayment>& prepayments, bool swapped,
                               const Simulation& planned, double penaltyRate) {
    Refusable<NewPlan> run = newPlan(loan, prepayments, swapped);
    if (run.refused()) return Refusal{run.refusal()};
    const NewPlan& plan = run.result();

    PlanOutcome o;
    o.simulation = plan.simulation;
    o.paymentAfter = o.simulation.paymentAfter;
    if (plan.payoffAfterTheEnd) o.paymentAfter.push_back(0);
    o.interestSaved = planned.summary.interest - o.simulation.summary.interest;
    o.penalty = penaltyRate * o.simulation.summary.prepaid;
    o.savedNetOfPenalty = o.interestSaved - o.penalty;
    o.handling = swapped ? otherHandling(prepayments.front().handling) : prepayments.front().handling;
    o.newLast = plan.payoffAfterTheEnd ? *plan.payoffAfterTheEnd : loan.first.plus(o.simulation.summary.payments - 1);
    return o;
}

}  // namespace

Refusable<PrepaymentPlanFigures> prepaymentPlanFigures(const Loan& loan, std::vector<PlannedPrepayment> prepayments,
                                                       double penaltyRate) {
    Refusable<std::vector<PlannedPrepayment>> ordered = inMonthOrder(loan, std::move(prepayments));
    if (ordered.refused()) return Refusal{ordered.refusal()};
    prepayments = ordered.result();
    const Refusable<Simulation> asPlanned = simulate(Plan{loan, {}});
    if (asPlanned.refused()) return Refusal{asPlanned.refusal()};
    const Simulation& planned = asPlanned.result();

    PrepaymentPlanFigures f;
    f.scheduledLast = loan.first.plus(loan.months - 1);
    const auto first = static_cast<std::size_t>(prepayments.front().when.since(loan.first));
    for (std::size_t i = 0; i < first; ++i) {
        f.paidBefore += planned.rows[i].payment;
        f.interestBefore += planned.rows[i].interest;
    }
    f.scheduledPayment = first < planned.rows.size() ? planned.rows[first].payment
                         : planned.rows.empty()      ? 0
                                                     : planned.rows.back().payment;

    Refusable<PlanOutcome> chosen = outcome(loan, prepayments, false, planned, penaltyRate);
    if (chosen.refused()) return Refusal{chosen.refusal()};
    f.chosen = chosen.result();
    if (first < f.chosen.simulation.rows.size()) {
        const PlanRow& row = f.chosen.simulation.rows[first];
        f.paidThisMonth = row.payment + row.prepaid;
    }
    Refusable<PlanOutcome> other = outcome(loan, prepayments, true, planned, penaltyRate);
    if (!other.refused()) f.other = other.result();
    return f;
}

Refusable<PlanSchedule> prepaymentSchedule(const Loan& loan, std::vector<PlannedPrepayment> prepayments) {
    Refusable<std::vector<PlannedPrepayment>> ordered = inMonthOrder(loan, std::move(prepayments));
    if (ordered.refused()) return Refusal{ordered.refusal()};
    Refusable<NewPlan> run = newPlan(loan, ordered.result(), false);
    if (run.refused()) return Refusal{run.refusal()};
    const NewPlan& plan = run.result();

    PlanSchedule out{loan.first, {}};
    out.months.reserve(plan.simulation.rows.size());
    auto marked = plan.prepaymentMonths.begin();
    for (const PlanRow& r : plan.simulation.rows) {
        const bool prepayment = marked != plan.prepaymentMonths.end() && *marked == r.month;
        if (prepayment) ++marked;
        out.months.push_back({.paid = {.byhk = r.payment + r.prepaid,
                                       .bylx = r.interest,
                                       .bybj = r.principal + r.prepaid,
                                       .dkye = r.balance},
                              .prepaid = r.prepaid,
                              .prepayment = prepayment});
    }
    return out;
}

}  // namespace classes
