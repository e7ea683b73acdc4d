#include "forms/rules/amount_field.h"

#include <cmath>

#include "engine/number_format.h"
#include "forms/rules/field_rules.h"

namespace vnl::forms {

namespace {

// What a field takes: below the exact limit every digit typed stays what it was, and
// the smallest fraction it keeps is a millionth; beyond either a typed figure would no
// longer read back as typed.
bool fitsAField(double v) {
    const double size = std::abs(v);
    return size < classes::NumberFormat::kExactLimit && (size == 0 || size >= 1e-6);
}

}  // namespace

std::string amountFieldText(std::string_view edited, std::string_view oldVal) {
    const std::string_view text = checkString(edited) ? oldVal : edited;
    // Digits that read as no number are beyond what a double holds.
    const std::string plain = arrange(text);
    if (plain.find_first_of("0123456789") != std::string::npos && !std::isfinite(toNumber(plain)))
        return std::string(oldVal);
    if (text.empty() || text.back() == '.' || text.back() == '0') return std::string(text);
    const double value = toNumber(plain);
    if (!fitsAField(value)) return std::string(oldVal);
    return classes::NumberFormat().format(value);
}

std::string loanTotalText(const classes::Value& mj, const classes::Value& dj, double ratio) {
    return classes::NumberFormat().format(toNumber(arrange(mj)) * toNumber(arrange(dj)) * ratio);
}

}  // namespace vnl::forms
