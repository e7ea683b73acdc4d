#include "rates/rate_lists.h"

#include <array>

#include "rates/lv.h"

namespace rates {

namespace {

RateText element(const std::vector<RateText>& rates, std::size_t i) {
    return i < rates.size() ? rates[i] : std::nullopt;
}

RateItem itemFrom(const std::vector<RateText>& rates, const QString& label) {
    return RateItem{element(rates, 0), element(rates, 1), element(rates, 2), label};
}

RateItem itemFrom(const FeedPeriod& period, std::size_t level, const char* suffix) {
    // A period without levels still yields one item, with its rates absent. A period
    // without `start` is labelled by its suffix alone.
    RateItem item;
    if (level < period.levels.size()) {
        const FeedLevel& l = period.levels[level];
        item.limit15 = l.lv1;
        item.limit5 = l.lv2;
        item.limit35 = l.lv35;
    }
    item.label = period.start.value_or(QString()) + QString::fromUtf8(suffix);
    return item;
}

}  // namespace

const char* sourceName(RateSource source) {
    switch (source) {
    case RateSource::Feed: return "feed";
    case RateSource::Shipped: return "shipped";
    case RateSource::Cache: return "cache";
    case RateSource::Builtin: return "builtin";
    }
    return "builtin";
}

RateList reArrayLv(const std::vector<LevelRecord>& _items) {
    RateList list;
    for (const LevelRecord& r : _items) {
        const QString label = r.label.value_or(QString());
        if (!r.bLimit || r.bLimit->empty()) {
            list.push_back(itemFrom(r.tLimit, label));
        } else {
            list.push_back(itemFrom(r.tLimit, label + QString::fromUtf8("上限")));
            list.push_back(itemFrom(*r.bLimit, label + QString::fromUtf8("下限")));
        }
    }
    return list;
}

RateList commercialList(const std::vector<FeedPeriod>& periods) {
    static const std::array<const char*, 2> two{"上限", "下限"};
    static const std::array<const char*, 4> many{"上浮", "基准", "优惠", "最低"};
    RateList list;
    for (auto p = periods.rbegin(); p != periods.rend(); ++p) {
        const std::size_t n = p->levels.size();
        if (n <= 1) {
            list.push_back(itemFrom(*p, 0, ""));
        } else if (n == 2) {
            for (std::size_t i = 0; i < 2; ++i) list.push_back(itemFrom(*p, i, two[i]));
        } else {
            // Three levels take the first three suffixes; levels after the fourth are ignored.
            const std::size_t used = n < 4 ? n : 4;
            for (std::size_t i = 0; i < used; ++i) list.push_back(itemFrom(*p, i, many[i]));
        }
    }
    return list;
}

RateList providentFundList(const std::vector<FeedPeriod>& periods) {
    RateList list;
    for (auto p = periods.rbegin(); p != periods.rend(); ++p) {
        if (p->levels.size() >= 2) {
            list.push_back(itemFrom(*p, 0, "上限"));
            list.push_back(itemFrom(*p, 1, "下限"));
        } else {
            list.push_back(itemFrom(*p, 0, ""));
        }
    }
    return list;
}

LevelRecord defaultRecord(const RateList& list, std::size_t index) {
    LevelRecord record;
    record.bLimit = std::vector<RateText>{};
    if (index < list.size()) {
        const RateItem& item = list[index];
        record.label = item.label;
        record.tLimit = {item.limit15, item.limit5, item.limit35};
    } else {
        record.tLimit = {std::nullopt, std::nullopt, std::nullopt};
    }
    return record;
}

bool hasDefaultRates(const RateData& data) {
    // A rate of zero is a rate the calculator refuses for every request, so it starts no
    // better than none.
    const auto longBand = [](const LevelRecord& r) {
        return r.tLimit.size() > 1 && r.tLimit[1].has_value() && r.tLimit[1]->toDouble() > 0;
    };
    return longBand(data.defaultSyLv) && longBand(data.defaultGjjLv);
}

RateData fromCache(RateList commercial, RateList providentFund) {
    RateData data;
    data.source = RateSource::Cache;
    data.defaultSylvDate = std::move(commercial);
    data.defaultGjjlvDate = std::move(providentFund);
    // Item 2: with a three-level newest period that is its preferential level, with a
    // two-level one the upper limit of the period before.
    data.defaultSyLv = defaultRecord(data.defaultSylvDate, 2);
    data.defaultGjjLv = defaultRecord(data.defaultGjjlvDate, 0);
    return data;
}

RateData fromFeed(const FeedDocument& doc) {
    RateData data = fromCache(commercialList(doc.commercial), providentFundList(doc.providentFund));
    data.source = RateSource::Feed;
    data.note = doc.note;
    return data;
}

RateData fromBuiltin() {
    auto tables = classes::Lv::getLv2();
    RateData data;
    data.source = RateSource::Builtin;
    // Picked by index in the table of records, not in the list: "2007.5.19" with its
    // lower level, so the initial commercial rate is 7.20.
    data.defaultSyLv = tables[0][2];
    data.defaultGjjLv = tables[1][0];
    data.defaultSylvDate = reArrayLv(tables[0]);
    data.defaultGjjlvDate = reArrayLv(tables[1]);
    return data;
}

}  // namespace rates
