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

Refusable<PrepaymentPlanFigures> calculatePrepaymentFigures(const PrepayRequest& r) {
    // A one-time prepayment pays off what is owed, whatever the handling says.
    const std::optional<double> amount = r.kind == 1 ? std::optional<double>(r.part * 10000) : std::nullopt;
    const Handling handling = r.handling == 0 ? Handling::ShortenTerm : Handling::ReducePayment;
    std::vector<PlannedPrepayment> prepayments{{{r.prepayYear, r.prepayMonth}, amount, handling}};
    prepayments.insert(prepayments.end(), r.further.begin(), r.further.end());
    return calculatePrepaymentPlan({.loan = r.loan * 10000,
                                    .months = r.months,
                                    .rate = r.rate,
                                    .method = r.method,
                                    .first = {r.firstYear, r.firstMonth},
                                    .prepayments = std::move(prepayments),
                                    .penalty = r.penalty});
}

Refusable<PrepaymentPlanFigures> calculatePrepaymentPlan(const PrepayPlanRequest& r) {
    const Loan loan{r.loan, r.rate / 100, static_cast<int>(r.months), r.method, r.first};
    return prepaymentPlanFigures(loan, r.prepayments, r.penalty / 100);
}

}  // namespace classes
