#pragma once
// The calculator's five calculators, each named once: its input tab, its form and the
// request the form yields, the check of that request, the engine call, and the result
// panel with the result tab that shows it. Both tab bars and the dispatch work from this
// table; a new calculator is a new row here, with its form, its result panel and its
// engine function.

#include "components/calculator_table.h"

namespace vnl {

SharedCalculatorTable calculators();

}  // namespace vnl
