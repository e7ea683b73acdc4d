#include "results/figure_text.h"

#include <cmath>

#include "engine/counter.h"
#include "engine/number_format.h"

namespace vnl::results {

QString amountText(double yuan, const classes::NumberFormat& format) {
    if (std::isnan(yuan)) return {};
    const QString text = QString::fromStdString(format.format(classes::Counter::toFen(yuan)));
    // The format writes no trailing zeros; the panels show two places in its own decimal
    // symbol, which is whatever stands between the digits of a half.
    const QString half = QString::fromStdString(format.format(0.5));
    const QString decimal = half.mid(1, half.size() - 2);
    const qsizetype point = decimal.isEmpty() ? -1 : text.lastIndexOf(decimal);
    if (point < 0) return text + decimal + QStringLiteral("00");
    const QString cents = (text.mid(point + decimal.size()) + QStringLiteral("00")).left(2);
    return text.left(point + decimal.size()) + cents;
}

QString monthText(classes::CalendarMonth month) { return QString::fromStdString(classes::monthText(month)); }

}  // namespace vnl::results
