#pragma once
// One function per sub-command of loancalc-cli. Each writes its JSON (or CSV) document
// to stdout and returns the exit status; misuse is reported by throwing UsageError.

namespace cli {

int runSchedule(int argc, char** argv);
int runCombo(int argc, char** argv);
int runPrepay(int argc, char** argv);
int runTaxes(int argc, char** argv);
int runFormat(int argc, char** argv);
int runRates(int argc, char** argv);

// The range of rates --timeout-ms, in milliseconds; its help and its check both read it.
inline constexpr long long kMinTimeoutMs = 1;
inline constexpr long long kMaxTimeoutMs = 600000;

}  // namespace cli
