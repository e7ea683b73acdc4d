#pragma once
// The one rule for a rate text that comes from outside, the feed or the cache: the forms
// put it into a rate field unchanged and the calculation reads it as a number, so it
// must be a number as a person would type it into that field.

#include <optional>

#include <QString>
#include <QStringView>

namespace rates {

// `text` without its surrounding white space when that is a plain decimal number from 0
// up to 100 with at most four decimals ("7.20", "4.9", "0", "100.0000"); nullopt for
// anything else: a sign, an exponent, a comma, "NaN", "inf", hexadecimal, digits other
// than 0-9, a bare point, more than three integer digits.
std::optional<QString> checkedRate(QStringView text);

}  // namespace rates
