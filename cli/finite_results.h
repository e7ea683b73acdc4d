#pragma once
// The engine computes whatever the arithmetic gives for inputs that pass the checks: a
// rate so small that (1 + m)^n rounds to 1, amounts near the largest double, give
// infinities and NaN, which the tool would print as null, an empty CSV cell or the
// text "Infinity". It prints no such figure: it refuses the options instead, as it
// refuses a zero rate.

#include <initializer_list>
#include <string>

#include "args.h"
#include "engine/cal.h"
#include "engine/counter.h"

namespace cli {

bool isFinite(const classes::Schedule& schedule);
bool isFinite(const classes::Combination& combination);
bool isFinite(const classes::Taxes& taxes);
// A figure as NumberFormat writes it: "" stands for NaN, "Infinity" and "-Infinity".
bool isFiniteText(const std::string& figure);

// The error for options whose result is not finite: "no finite result for --principal
// 1e308 --rate 6 --months 12" (each option given, with its value).
UsageError notFinite(const Args& args, std::initializer_list<const char*> options);

}  // namespace cli
