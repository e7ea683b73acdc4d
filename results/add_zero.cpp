#include "results/add_zero.h"

#include <cmath>

#include "engine/number_format.h"

namespace vnl {

QString addZero(const QString& str) {
    if (str.isEmpty()) return str;
    if (str.contains(QLatin1Char('e'))) return str;
    const qsizetype point = str.lastIndexOf(QLatin1Char('.'));
    if (point < 0) return str + QStringLiteral(".00");
    // Points before the last one are dropped, as the pieces are joined with nothing.
    QString head = str.left(point);
    head.remove(QLatin1Char('.'));
    const QString cents = (str.mid(point + 1) + QStringLiteral("00")).left(2);
    return head + QLatin1Char('.') + cents;
}

QString cutCents(const classes::Value& value, const classes::NumberFormat& format) {
    if (!value.isNumber()) return {};
    const double x = value.number();
    if (std::isnan(x)) return {};
    if (std::fabs(x) < 0.01) return QStringLiteral("0.00");
    // The number text keeps 15 significant digits, so a product such as
    // 319.99679999999995 is cut from "319.9968", never from its binary tail.
    return addZero(QString::fromStdString(format.format(x)));
}

}  // namespace vnl
