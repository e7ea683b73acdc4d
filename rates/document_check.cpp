#include "rates/document_check.h"

#include <QRegularExpression>

namespace rates {

namespace {

void checkList(const RateList& list, const char* name, std::vector<QString>& out) {
    std::optional<int> newer;
    QString newerLabel;
    for (const RateItem& item : list) {
        const std::optional<int> month = labelMonth(item.label);
        if (!month) {
            out.push_back(QStringLiteral("%1 period \"%2\" does not begin with year.month (such as 2025.5.20)")
                              .arg(QLatin1StringView(name), item.label));
            continue;
        }
        if (newer && *month > *newer)
            out.push_back(QStringLiteral("%1 period \"%2\" is listed before the older \"%3\": list periods oldest first")
                              .arg(QLatin1StringView(name), item.label, newerLabel));
        newer = month;
        newerLabel = item.label;
    }
}

}  // namespace

std::optional<int> labelMonth(QStringView label) {
    static const QRegularExpression start(QStringLiteral("^([0-9]{4})\\.([0-9]{1,2})(?![0-9])"));
    const QRegularExpressionMatch m = start.match(label);
    if (!m.hasMatch()) return std::nullopt;
    const int month = m.capturedView(2).toInt();
    if (month < 1 || month > 12) return std::nullopt;
    return m.capturedView(1).toInt() * 100 + month;
}

std::vector<QString> documentWarnings(const RateData& data) {
    std::vector<QString> out;
    checkList(data.defaultSylvDate, "commercial", out);
    checkList(data.defaultGjjlvDate, "provident-fund", out);
    return out;
}

}  // namespace rates
