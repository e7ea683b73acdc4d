#include "forms/rules/amount_field.h"

#include <algorithm>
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

// "1234567" as "1,234,567".
std::string grouped(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string amountFieldText(std::string_view edited, std::string_view oldVal) {
    if (checkString(edited)) return std::string(oldVal);
    const std::string plain = arrange(edited);
    if (plain.empty()) return plain;
    // Only what the fields let a user type (digits and points) makes a number here.
    if (plain.find_first_not_of("0123456789.") != std::string::npos) return {};
    const double value = toNumber(plain);
    // A lone point is the start of a fraction; any other text that reads as no number
    // has more digits than a number holds.
    if (std::isnan(value)) return plain == "." ? plain : std::string(oldVal);
    // Digits that read as no finite number are beyond what a double holds.
    if (!std::isfinite(value) || !fitsAField(value)) return std::string(oldVal);

    const std::size_t point = std::min(plain.find('.'), plain.size());
    std::string_view whole = std::string_view(plain).substr(0, point);
    const std::string_view fraction = std::string_view(plain).substr(point);
    const std::size_t firstFigure = whole.find_first_not_of('0');
    if (firstFigure != std::string_view::npos)
        whole.remove_prefix(firstFigure);
    else if (!whole.empty())
        whole = "0";
    return grouped(whole) + std::string(fraction);
}

std::string amountPasteRefusal(std::string_view pasted, std::string_view wouldBe) {
    std::string plain;
    for (char c : pasted)
        if (c != ',') plain += c;
    const auto first = plain.find_first_not_of(" \t\r\n");
    const auto last = plain.find_last_not_of(" \t\r\n");
    plain = first == std::string::npos ? std::string() : plain.substr(first, last - first + 1);
    if (plain.find_first_of("0123456789") == std::string::npos || plain.find_first_not_of("0123456789.") != std::string::npos ||
        checkString(plain))
        return kPasteNotANumber;
    // What the field's own rule keeps when it turns a text away.
    static constexpr std::string_view kRefused = "\x01";
    if (amountFieldText(wouldBe, kRefused) != kRefused) return {};
    const double value = toNumber(arrange(wouldBe));
    return std::abs(value) >= classes::NumberFormat::kExactLimit ? kPasteTooLarge : kPasteNotAnAmount;
}

std::string loanTotalText(const classes::Value& mj, const classes::Value& dj, const classes::NumberFormat& format,
                          double ratio) {
    return format.format(toNumber(arrange(mj)) * toNumber(arrange(dj)) * ratio);
}

}  // namespace vnl::forms
