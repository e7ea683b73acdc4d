#pragma once
// What the calculation dispatcher hands the detail table (`mxTable`): the month-by-month
// schedule under both repayment methods. One loan gives its schedule rows; a combination
// loan gives its month triples (the combined row and the two parts' rows); a prepayment
// gives its new plan, dated from the loan's first payment, its prepayment months marked;
// before any schedule exists, or after a refused calculation, there is none.

#include <array>
#include <variant>
#include <vector>

#include "engine/cal.h"
#include "engine/counter.h"
#include "engine/prepayment_plan.h"

namespace vnl {

using CombinationMonths = std::vector<classes::MonthTriple>;

// std::monostate: no schedule (the table shows twelve empty rows).
using DetailSchedule = std::variant<std::monostate, classes::Rows, CombinationMonths, classes::PlanSchedule>;

// [0] equal principal (等额本金), [1] equal installment (等额本息).
using DetailSchedules = std::array<DetailSchedule, 2>;

// The detail table as a calculation of a running loan's plan feeds it: the schedules,
// shown at once under `method` (0 or 1, as above), the method of that loan.
class ScheduleOnMethod {
public:
    virtual ~ScheduleOnMethod() = default;
    virtual void showOn(DetailSchedules schedules, int method) = 0;
};

}  // namespace vnl
