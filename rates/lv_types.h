#pragma once
// The two shapes in which benchmark rates travel: the rate-level record (one rate
// period with its upper or only level and an optional lower level) and the rate list
// item (one choosable entry of a rate list). Rates stay texts such as "7.20": the forms
// put them into their fields unchanged. A value the data does not hold is absent
// (std::nullopt), never an empty text or a zero.

#include <optional>
#include <vector>

#include <QString>

namespace rates {

using RateText = std::optional<QString>;

// One rate period. Band order inside tLimit and bLimit: short, long, middle.
struct LevelRecord {
    // The period, e.g. "2007.8.22"; absent only in a default record picked from a list
    // too short to hold the wanted item.
    RateText label;
    // Two elements (no middle band) or three; an element may be absent in a default
    // record built from a list item that lacks that band.
    std::vector<RateText> tLimit;
    // The lower level: absent when the period has none. An empty vector is a different
    // thing (the default records built from a list carry one).
    std::optional<std::vector<RateText>> bLimit;

    bool operator==(const LevelRecord&) const = default;
};

// One entry of a rate list.
struct RateItem {
    RateText limit15;  // short band
    RateText limit5;   // long band
    RateText limit35;  // middle band; absent in provident-fund items
    QString label;     // the period's label, with a level suffix where it has several

    bool operator==(const RateItem&) const = default;
};

// Newest period first.
using RateList = std::vector<RateItem>;

}  // namespace rates
