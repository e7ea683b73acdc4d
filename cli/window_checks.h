#pragma once
// The calculators' own checks, which the window runs on its forms: the tool runs the
// same on the same requests, so it refuses what the window refuses, with the window's
// message, and exits with status 2.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/request_checks.h"
#include "engine/requests.h"

namespace cli {

// A request the calculator refuses; main() prints the message and exits with 2.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An option of a request with the value it gave; an amount's in yuan.
struct OptionValue {
    std::string name;
    double value;
    bool amount = false;
};
using OptionValues = std::vector<OptionValue>;

// The window's message, and the options it is about: those the form would have left
// empty or at 0, or an amount below a fen, else `otherwise` (the provident-fund amount
// above its limit).
[[noreturn]] void refuse(const std::string& message, const OptionValues& options, const std::string& otherwise);

template <class Request>
void requireAccepted(const Request& request, const classes::Rule<Request>& rule, const OptionValues& options,
                     const std::string& otherwise = {}) {
    if (const auto refusal = rule(request)) refuse(refusal->message, options, otherwise);
}

// The provident-fund loan limit in yuan, from the settings file the window reads.
long long providentFundLimit();

}  // namespace cli
