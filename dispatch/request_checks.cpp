#include "dispatch/request_checks.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace classes {

namespace {

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool noneZero(std::initializer_list<double> values) {
    for (double v : values)
        if (v == 0) return false;
    return true;
}

std::optional<Refusal> incompleteUnless(bool complete) {
    if (complete) return std::nullopt;
    return Refusal{kIncompleteMessage};
}

// Not-a-number is never above the limit: an empty field is refused as incomplete.
bool aboveLimit(double yuan) { return yuan > _gjjmax * 10000.0; }

}  // namespace

const char* providentFundLimitMessage() {
    static const std::string message = "公积金贷款最大限额为" + std::to_string(_gjjmax) + "万元!";
    return message.c_str();
}

std::optional<Refusal> refuseLoan(const LoanRequest& r) {
    return incompleteUnless(allFinite({r.loan, r.rate, r.months}) && noneZero({r.loan, r.rate, r.months}));
}

std::optional<Refusal> refuseProvidentFundLoan(const LoanRequest& r) {
    if (aboveLimit(r.loan)) return Refusal{providentFundLimitMessage()};
    return refuseLoan(r);
}

std::optional<Refusal> refuseCombination(const ComboRequest& r) {
    if (aboveLimit(r.providentFund.loan)) return Refusal{providentFundLimitMessage()};
    if (auto refusal = refuseLoan(r.commercial)) return refusal;
    return refuseLoan(r.providentFund);
}

std::optional<Refusal> refuseTaxes(const TaxRequest& r) { return incompleteUnless(allFinite({r.area, r.price})); }

std::optional<Refusal> refusePrepayment(const PrepayRequest& r) {
    return incompleteUnless(allFinite({r.loan, r.months, r.rate, r.part}) && noneZero({r.loan, r.rate}));
}

}  // namespace classes
