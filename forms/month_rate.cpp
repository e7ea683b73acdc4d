#include "forms/month_rate.h"

#include <algorithm>

namespace vnl::forms {

namespace {

// The months from which the item after a period's first one is no longer its lower
// level but the next one (the periods then had three levels), and the month whose
// period has no middle-band rate of its own.
constexpr int kThreeLevels = 200709;
constexpr int kNoMiddleBand = 200501;

std::optional<int> digits(const QString& s) {
    if (s.isEmpty()) return std::nullopt;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::string text(const rates::RateText& rate) { return rate ? rate->toStdString() : std::string(); }

// Whether the item is one of several levels of its period: the rate lists name those
// with a level word after the period's date, a period of one level by its bare date.
bool oneOfSeveralLevels(const rates::RateItem& item) {
    for (const char16_t* word : {u"上限", u"下限", u"上浮", u"基准", u"优惠", u"最低"})
        if (item.label.endsWith(QStringView(word))) return true;
    return false;
}

}  // namespace

std::optional<int> strToNum(const QString& str) {
    const qsizetype point = str.indexOf(u'.');
    if (point < 0) return std::nullopt;
    const QString year = str.left(point);
    QString month = str.mid(point + 1, 2);
    if (month.size() == 2 && month[1] == u'.') month = QStringLiteral("0") + month[0];
    if (month.size() == 1) month.prepend(u'0');
    if (!digits(year) || !digits(month)) return std::nullopt;
    return digits(year + month);
}

std::vector<std::string> bandRates(const rates::RateItem& item) {
    return {text(item.limit15), text(item.limit5), text(item.limit35 ? item.limit35 : item.limit15)};
}

std::optional<std::vector<std::string>> monthRates(const rates::RateList& list, int date) {
    struct Keyed {
        std::size_t index;
        int key;
    };
    std::vector<Keyed> keyed;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (std::optional<int> key = strToNum(list[i].label)) keyed.push_back({i, *key});
    if (keyed.empty()) return std::nullopt;

    const auto take = [&](std::size_t k) { return bandRates(list[std::min(k, list.size() - 1)]); };
    const bool early = date < kThreeLevels;
    if (date >= keyed.front().key) return take(early ? 1 : 2);
    if (date < keyed.back().key) return take(list.size() - 1);
    // The first item of the newest period that began at or before the month.
    const auto r = std::find_if(keyed.begin(), keyed.end(), [date](const Keyed& k) { return date >= k.key; });
    const rates::RateItem& item = list[r->index];
    if (date == kNoMiddleBand)
        return std::vector<std::string>{text(item.limit15), text(item.limit5), text(item.limit15)};
    // The offsets below step over a period's upper (and raised) level; a period of one
    // level has none, and stepping would land in the period before it.
    if (!oneOfSeveralLevels(item)) return bandRates(item);
    return take(r->index + (early ? 1 : 2));
}

}  // namespace vnl::forms
