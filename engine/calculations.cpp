#include "engine/calculations.h"

namespace classes {

std::array<Schedule, 2> calculateLoan(const LoanRequest& r) {
    return {Cal::debj(r.loan, r.rate / 100, r.months), Cal::debx(r.loan, r.rate / 100, r.months)};
}

std::array<Combination, 2> calculateCombination(const ComboRequest& r, const NumberFormat& format) {
    const LoanRequest &sy = r.commercial, &gjj = r.providentFund;
    const auto mix = [&](int method) {
        return Counter::mixCount(sy.loan, sy.rate / 100, sy.months, gjj.loan, gjj.rate / 100, gjj.months, method,
                                 format);
    };
    return {mix(0), mix(1)};
}

Taxes calculateTaxes(const TaxRequest& r) { return Counter::sfCount(r.area, r.price); }

Refusable<Prepayment> calculatePrepayment(const PrepayRequest& r, const NumberFormat& format) {
    return Counter::tqCount(r.loan, r.months, r.rate / 100, r.firstYear, r.firstMonth, r.prepayYear, r.prepayMonth,
                            r.kind, r.part, r.handling, format);
}

namespace {

// The prepayment form's one prepayment and its further ones as a plan, amounts in yuan.
PrepayPlanRequest planRequest(const PrepayRequest& r) {
    // A one-time prepayment pays off what is owed, whatever the handling says.
    const std::optional<double> amount = r.kind == 1 ? std::optional<double>(r.part * 10000) : std::nullopt;
    const Handling handling = r.handling == 0 ? Handling::ShortenTerm : Handling::ReducePayment;
    std::vector<PlannedPrepayment> prepayments{{{r.prepayYear, r.prepayMonth}, amount, handling}};
    prepayments.insert(prepayments.end(), r.further.begin(), r.further.end());
    return {.loan = r.loan * 10000,
            .months = r.months,
            .rate = r.rate,
            .method = r.method,
            .first = {r.firstYear, r.firstMonth},
            .prepayments = std::move(prepayments),
            .penalty = r.penalty};
}

Loan loanOf(const PrepayPlanRequest& r) {
    return {r.loan, r.rate / 100, static_cast<int>(r.months), r.method, r.first};
}

}  // namespace

Refusable<PrepaymentPlanFigures> calculatePrepaymentFigures(const PrepayRequest& r) {
    return calculatePrepaymentPlan(planRequest(r));
}

Refusable<PrepaymentPlanFigures> calculatePrepaymentPlan(const PrepayPlanRequest& r) {
    return prepaymentPlanFigures(loanOf(r), r.prepayments, r.penalty / 100);
}

std::array<std::optional<PlanSchedule>, 2> calculatePrepaymentSchedules(const PrepayRequest& r) {
    const PrepayPlanRequest plan = planRequest(r);
    std::array<std::optional<PlanSchedule>, 2> out;
    const Method methods[] = {Method::EqualPrincipal, Method::EqualInstallment};
    for (std::size_t i = 0; i < out.size(); ++i) {
        Loan loan = loanOf(plan);
        loan.method = methods[i];
        Refusable<PlanSchedule> schedule = prepaymentSchedule(loan, plan.prepayments);
        if (!schedule.refused()) out[i] = schedule.result();
    }
    return out;
}

}  // namespace classes
