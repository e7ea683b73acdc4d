#include "engine/request_checks.h"

#include <cmath>
#include <initializer_list>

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
bool aboveLimit(double yuan, long long limitYuan) { return yuan > static_cast<double>(limitYuan); }

}  // namespace

std::string providentFundLimitMessage(long long limitYuan) {
    // In whole numbers: 万元 are yuan / 10000, and a limit in yuan has at most four
    // decimals there.
    std::string tenThousands = std::to_string(limitYuan / 10000);
    if (const long long rest = limitYuan % 10000) {
        std::string decimals = std::to_string(10000 + rest).substr(1);
        while (decimals.back() == '0') decimals.pop_back();
        tenThousands += '.' + decimals;
    }
    return "公积金贷款最大限额为" + tenThousands + "万元!";
}

std::optional<Refusal> refuseLoan(const LoanRequest& r) {
    return incompleteUnless(allFinite({r.loan, r.rate, r.months}) && noneZero({r.rate, r.months}) && isAmount(r.loan));
}

std::optional<Refusal> refuseProvidentFundLoan(const LoanRequest& r, long long limitYuan) {
    if (aboveLimit(r.loan, limitYuan)) return Refusal{providentFundLimitMessage(limitYuan)};
    return refuseLoan(r);
}

Rule<LoanRequest> providentFundLoanRule(long long limitYuan) {
    return [limitYuan](const LoanRequest& r) { return refuseProvidentFundLoan(r, limitYuan); };
}

std::optional<Refusal> refuseCombination(const ComboRequest& r, long long limitYuan) {
    if (aboveLimit(r.providentFund.loan, limitYuan)) return Refusal{providentFundLimitMessage(limitYuan)};
    if (auto refusal = refuseLoan(r.commercial)) return refusal;
    return refuseLoan(r.providentFund);
}

Rule<ComboRequest> combinationRule(long long limitYuan) {
    return [limitYuan](const ComboRequest& r) { return refuseCombination(r, limitYuan); };
}

std::optional<Refusal> refuseTaxes(const TaxRequest& r) { return incompleteUnless(allFinite({r.area, r.price})); }

std::optional<Refusal> refusePrepayment(const PrepayRequest& r) {
    // A further prepayment's amount is missing when its field holds no number; one that
    // pays off what is owed has none to give.
    for (const PlannedPrepayment& p : r.further)
        if (p.amount && !(std::isfinite(*p.amount) && *p.amount >= 0)) return Refusal{kIncompleteMessage};
    // A fen in 万元 as a form makes it of its field in yuan: 0.01 / 10000.
    return incompleteUnless(allFinite({r.loan, r.months, r.rate, r.part, r.penalty}) && noneZero({r.rate}) &&
                            r.loan >= kFen / 10000 && r.penalty >= 0);
}

}  // namespace classes
