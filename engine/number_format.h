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

// Whoever writes figures says in whose symbols: the window its session's language, the
// command-line tool its own, a test the one it checks. There is no default to fall back on.
class NumberFormat {
public:
    // Writes numbers with the symbols of the host's locale, looked up at every call.
    static NumberFormat host() { return NumberFormat(); }
    // Writes numbers with the symbols of `locale`, whatever the host's.
    explicit NumberFormat(Locale locale) : locale_(std::move(locale)) {}

    // Below this every integer digit of a figure is exact in the 15 significant digits the
    // texts keep; from here on the last digits would be zeros standing in for digits lost.
    // Callers that take figures from outside refuse results of this size.
    static constexpr double kExactLimit = 1e15;

    // "" for NaN. At most 15 significant digits, no trailing zeros, integer digits grouped
    // (a minus sign stays outside the groups). Never an exponent: a reader of a figure
    // takes "7.5e" cut to two decimals for 7.5 yuan, so huge numbers are written with all
    // their places (1e17 as 100,000,000,000,000,000) and tiny ones with their leading
    // zeros (1e-7 as 0.0000001).
    std::string format(double nNumber) const;

    // The symbols of `lStyle`'s languageVariant; bCurrency makes no difference.
    static Symbols getSymbols(bool bCurrency, const Locale& lStyle);

private:
    NumberFormat() = default;

    std::optional<Locale> locale_;
};

}  // namespace classes
