#pragma once
// The engine computes whatever the arithmetic gives for inputs that pass the checks: a
// rate so small that (1 + m)^n rounds to 1, amounts near the largest double, give
// infinities and NaN, which the tool would print as null, an empty CSV cell or the
// text "Infinity"; an area of 1e17 gives taxes whose last digits the 15 significant
// digits of a figure no longer hold. The tool prints no such figure: it refuses the
// options instead, as it refuses a zero rate.

#include <initializer_list>
#include <string>

#include "args.h"
#include "engine/cal.h"
#include "engine/counter.h"
#include "engine/prepayment_plan.h"

namespace cli {

// From best to worst: a result that is not finite is reported as such even when other
// figures are merely too large, as it always has been.
enum class Fit { Fits, TooLarge, NotFinite };

// Whether every figure of a result is finite and below NumberFormat::kExactLimit yuan.
Fit fit(const classes::Schedule& schedule);
Fit fit(const classes::Combination& combination);
Fit fit(const classes::Taxes& taxes);
// Every figure of a plan, under both handlings, and every month of its new plan.
Fit fit(const classes::PrepaymentPlanFigures& plan);
// A figure rounded to fen as NumberFormat writes it, in any language's symbols: "" stands
// for NaN, "Infinity" and "-Infinity"; more than 15 integer digits for a figure too large.
Fit fitText(const std::string& figure);
// The worse of two verdicts.
Fit worse(Fit a, Fit b);

// Nothing for Fits; otherwise the error that names each option given, with its value:
// "no finite result for --principal 1e308 --rate 6 --months 12", or "no result below
// 10^15 yuan for --area 1e17 --price 5000".
void requireFit(Fit verdict, const Args& args, std::initializer_list<const char*> options);

}  // namespace cli
