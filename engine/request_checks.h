#pragma once
// What each kind of request must carry before it can be calculated. Every missing value
// gives the same message; a number that is not finite (a 400-digit amount, say) is
// refused like a missing one: no calculation can show anything sensible for it.

#include <optional>
#include <string>

#include "engine/requests.h"

namespace classes {

inline constexpr char kIncompleteMessage[] = "请填写完整信息!";

// The least loan amount a request may carry, in yuan. Less is no money: every figure of
// such a loan shows 0.00, and a 5e-324 yuan loan passed a check for 0 alone. It counts
// as missing, like 0.
inline constexpr double kFen = 0.01;
// True for an amount (in yuan) of at least a fen; false for less, a negative one and NaN.
inline bool isAmount(double yuan) { return yuan >= kFen; }

// The provident-fund loan limit of the national rule, in units of 10000 yuan. A run
// takes its own limit from the settings (Session::providentFundLimit), this by default.
inline constexpr int _gjjmax = 50;
// "公积金贷款最大限额为50万元!" for a limit of 500,000 yuan: the limit in 万元, with the
// decimals it needs and no more (1,205,000 yuan: "120.5万元").
std::string providentFundLimitMessage(long long limitYuan);

// One loan: amount, rate and months; none may be 0, nor the amount below a fen.
std::optional<Refusal> refuseLoan(const LoanRequest& request);
// A provident-fund loan: above the limit (in yuan) first, then as any loan. The limit
// itself passes.
std::optional<Refusal> refuseProvidentFundLoan(const LoanRequest& request, long long limitYuan);
Rule<LoanRequest> providentFundLoanRule(long long limitYuan);
// Both parts as loans, the provident-fund part first held to the limit; the commercial
// part has none.
std::optional<Refusal> refuseCombination(const ComboRequest& request, long long limitYuan);
Rule<ComboRequest> combinationRule(long long limitYuan);
// Area and unit price; 0 is allowed.
std::optional<Refusal> refuseTaxes(const TaxRequest& request);
// The amount (in 万元) may not be below a fen, the rate not 0; the partial amount may be
// 0 (a one-time prepayment has none); the penalty may be 0 but not below; a further
// prepayment's amount, when it has one, is a number not below 0. Months that do not fit
// together, and too many prepayments, are the engine's to find.
std::optional<Refusal> refusePrepayment(const PrepayRequest& request);

}  // namespace classes
