#pragma once
// `loancalc-cli prepay` for a plan: prepayments written "--prepay YYYY-M:AMOUNT" (or
// ":payoff"), as many as the engine takes, on a loan of either method, with a penalty,
// shown under the handlings chosen and under the other ones beside them.

#include <string>

#include "args.h"
#include "engine/requests.h"
#include "json_writer.h"
#include "output.h"

namespace cli {

// Whether the --prepay options make a plan rather than the single prepayment of --kind:
// more than one of them, or one with ":" in its value.
bool isPlan(const Args& args);

// The plan's options checked, or UsageError / Refused as every command throws them.
struct PlanOptions {
    classes::PrepayPlanRequest request;  // prepayments in month order, as the engine takes them
    FirstMonth first;
    bool table = false;
    Output output = Output::Json;
};
PlanOptions readPlanOptions(const Args& args);

int runPrepayPlan(const Args& args);

// What a plan shows: its options and what the engine made of them.
struct PlanShown {
    const PlanOptions& options;
    const classes::Refusable<classes::PrepaymentPlanFigures>& figures;
};

// The calculator's words for the two handlings and the two methods.
const char* handlingName(classes::Handling handling);
const char* methodText(classes::Method method);
using classes::otherHandling;
// A month as the prepayment figures write it: 2027年12月.
using classes::monthText;

// For a person at a terminal: the figures before the first prepayment, the plan, the
// two handlings side by side and, with `table`, the new plan month by month.
std::string planText(const PlanShown& plan);
// The two handlings, a row each; with `table` the new plan month by month instead.
std::string planCsv(const PlanShown& plan);

}  // namespace cli
