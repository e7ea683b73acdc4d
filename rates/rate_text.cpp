#include "rates/rate_text.h"

namespace rates {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Up to `most` ASCII digits at the front of `text`; -1 when there are none or more.
qsizetype digitRun(QStringView text, qsizetype most) {
    qsizetype n = 0;
    while (n < text.size() && isAsciiDigit(text[n])) ++n;
    return n == 0 || n > most ? -1 : n;
}

}  // namespace

std::optional<QString> checkedRate(QStringView text) {
    const QStringView rate = text.trimmed();
    // Three integer digits at most: 100 is the largest rate, and a longer run of digits
    // (even of zeros) is nothing a person writes.
    const qsizetype whole = digitRun(rate, 3);
    if (whole < 0) return std::nullopt;
    qsizetype end = whole;
    bool fractionIsZero = true;
    if (end < rate.size() && rate[end] == QLatin1Char('.')) {
        const qsizetype decimals = digitRun(rate.mid(end + 1), 4);
        if (decimals < 0) return std::nullopt;
        for (QChar c : rate.mid(end + 1, decimals)) fractionIsZero = fractionIsZero && c == QLatin1Char('0');
        end += 1 + decimals;
    }
    if (end != rate.size()) return std::nullopt;
    const int wholeValue = rate.first(whole).toInt();
    if (wholeValue > 100 || (wholeValue == 100 && !fractionIsZero)) return std::nullopt;
    return rate.toString();
}

}  // namespace rates
