#pragma once
// What each calculator computes from its checked request, for the window and the tool
// alike. Rates arrive in percent, as typed, and are divided by 100 here, the one place
// where that happens.

#include <array>
#include <optional>

#include "engine/cal.h"
#include "engine/counter.h"
#include "engine/refusable.h"
#include "engine/requests.h"

namespace classes {

class NumberFormat;

// [0] equal principal (等额本金), [1] equal installment (等额本息).
std::array<Schedule, 2> calculateLoan(const LoanRequest& request);
// The texts of a combination and of a prepayment are written with `format`.
std::array<Combination, 2> calculateCombination(const ComboRequest& request, const NumberFormat& format);
Taxes calculateTaxes(const TaxRequest& request);
// Refuses months that do not fit together and an amount that pays everything off.
Refusable<Prepayment> calculatePrepayment(const PrepayRequest& request, const NumberFormat& format);
// The prepayment form's one prepayment as a plan, on the loan's method and with its
// penalty: the same refusals, the figures as numbers, the other handling beside them.
Refusable<PrepaymentPlanFigures> calculatePrepaymentFigures(const PrepayRequest& request);
// The same refusals, and a plan of none or more than kMaxPrepayments.
Refusable<PrepaymentPlanFigures> calculatePrepaymentPlan(const PrepayPlanRequest& request);
// The prepayment form's new plan month by month under either method, [0] 等额本金, [1]
// 等额本息: the same loan and prepayments, only the method switched. None under a method
// whose plan the engine refuses (an amount more than is owed by then on that method).
std::array<std::optional<PlanSchedule>, 2> calculatePrepaymentSchedules(const PrepayRequest& request);

}  // namespace classes
