#include "window_checks.h"

#include <cmath>

#include "rates/app_settings.h"

namespace cli {

void refuse(const std::string& message, const OptionValues& options, const std::string& otherwise) {
    std::string named;
    for (const auto& [name, value, amount] : options)
        if (value == 0 || !std::isfinite(value) || (amount && !classes::isAmount(value)))
            named += (named.empty() ? "" : ", ") + ("--" + name);
    if (named.empty() && !otherwise.empty()) named = "--" + otherwise;
    throw Refused(named.empty() ? message : message + " (" + named + ")");
}

long long providentFundLimit() {
    rates::AppSettings::applyProgramNames();
    return rates::AppSettings().providentFundLimit();
}

}  // namespace cli
