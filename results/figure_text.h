#pragma once
// How the panels that take numbers write an amount and a month: the amount rounded to
// fen, grouped in the session's symbols and completed to two decimals; a month as
// year "年" month "月".

#include <QString>

#include "engine/calendar_month.h"

namespace classes {
class NumberFormat;
}

namespace vnl::results {

QString amountText(double yuan, const classes::NumberFormat& format);
QString monthText(classes::CalendarMonth month);

}  // namespace vnl::results
