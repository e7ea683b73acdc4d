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

Refusable<PrepaymentPlanFigures> calculatePrepaymentPlan(const PrepayPlanRequest& r) {
    const Loan loan{r.loan, r.rate / 100, static_cast<int>(r.months), r.method, r.first};
    return prepaymentPlanFigures(loan, r.prepayments, r.penalty / 100);
}

}  // namespace classes
