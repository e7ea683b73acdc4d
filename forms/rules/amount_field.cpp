#include "forms/rules/amount_field.h"

#include <cmath>

#include "engine/number_format.h"
#include "forms/rules/field_rules.h"

namespace vnl::forms {

std::string amountFieldText(std::string_view edited, std::string_view oldVal) {
    const std::string_view text = checkString(edited) ? oldVal : edited;
    // Digits that read as no number are beyond what a double holds.
    const std::string plain = arrange(text);
    if (plain.find_first_of("0123456789") != std::string::npos && !std::isfinite(toNumber(plain)))
        return std::string(oldVal);
    if (text.empty() || text.back() == '.' || text.back() == '0') return std::string(text);
    const std::string regrouped = classes::NumberFormat().format(toNumber(plain));
    if (regrouped.find('e') != std::string::npos) return std::string(oldVal);
    return regrouped;
}

std::string loanTotalText(const classes::Value& mj, const classes::Value& dj, double ratio) {
    return classes::NumberFormat().format(toNumber(arrange(mj)) * toNumber(arrange(dj)) * ratio);
}

}  // namespace vnl::forms
