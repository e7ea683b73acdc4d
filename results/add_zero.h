#pragma once
// Two-decimal texts for the result panels' figures.

#include <QString>

#include "engine/value.h"

namespace classes {
class NumberFormat;
}

namespace vnl {

// Completes a displayed number to two decimals by cutting or padding the text after
// its last point ("1,234.5" -> "1,234.50", "0.125" -> "0.12", "3,000" -> "3,000.00").
// An empty text stays empty; an exponent form ("1.5e+15") is returned as it is, since
// padding would only corrupt it.
QString addZero(const QString& str);

// A fee as the tax panels show it: grouped in `format`'s symbols, then cut (not rounded)
// to two decimals.
// A text item or NaN shows nothing; anything under 0.01 shows "0.00", which also keeps
// the tiny exponent forms of the number text off the panel.
QString cutCents(const classes::Value& value, const classes::NumberFormat& format);

}  // namespace vnl
