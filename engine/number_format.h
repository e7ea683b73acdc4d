#pragma once
// Numbers as the calculator writes them: digits grouped by three, no rounding, no padding.

#include <optional>
#include <string>

#include "engine/locale.h"

namespace classes {

struct Symbols {
    std::string group;    // between groups of three integer digits
    std::string decimal;  // before the fraction digits
};

class NumberFormat {
public:
    // Writes numbers with the symbols of the host's locale, looked up at every call.
    NumberFormat() = default;
    // Writes numbers with the symbols of `locale`, whatever the host's.
    explicit NumberFormat(Locale locale) : locale_(std::move(locale)) {}

    // "" for NaN. At most 15 significant digits, no trailing zeros, integer digits grouped
    // (a minus sign stays outside the groups). From 1e15 on, and below 1e-6, the text
    // takes the exponent form (1.5e+15, 1e-7), without grouping.
    std::string format(double nNumber) const;

    // The symbols of `lStyle`'s languageVariant; bCurrency makes no difference.
    static Symbols getSymbols(bool bCurrency, const Locale& lStyle);

private:
    std::optional<Locale> locale_;
};

}  // namespace classes
