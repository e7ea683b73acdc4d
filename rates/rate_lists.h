#pragma once
// Turns rate data into what the calculator reads for the rest of the run: the two rate
// lists, the two default rate-level records and the note.

#include <optional>
#include <vector>

#include "rates/feed_reader.h"
#include "rates/lv_types.h"

namespace rates {

// Where the settled rates came from: the feed host, the rate document shipped with the
// program (the default when no feed host is set), the cache, the built-in tables.
enum class RateSource { Feed, Shipped, Cache, Builtin };

// Text of a source as the command-line tool prints it: "feed", "shipped", "cache",
// "builtin".
const char* sourceName(RateSource source);

struct RateData {
    RateSource source = RateSource::Builtin;
    RateList defaultSylvDate;   // commercial list
    RateList defaultGjjlvDate;  // provident-fund list
    LevelRecord defaultSyLv;    // the commercial state's initial record
    LevelRecord defaultGjjLv;   // the provident-fund state's initial record
    RateText note;              // only a document (fetched or shipped) sets it
    QString failure;            // why the document was not used; empty when it was
    bool cached = false;        // this run wrote the cache (only a document read whole does)
    QString cacheFailure;       // why a document read whole left the cache as it was
};

// One item per record without a lower level, else an upper ("上限") and a lower
// ("下限") item, in the records' order.
RateList reArrayLv(const std::vector<LevelRecord>& _items);

// The suffix rules. Periods are taken from the last to the first, so a document that
// lists them oldest first gives lists whose item 0 is the newest period.
RateList commercialList(const std::vector<FeedPeriod>& periods);
RateList providentFundList(const std::vector<FeedPeriod>& periods);

// {tLimit: [limit15, limit5, limit35] of list item `index`, bLimit: [], label: its
// label}; every value absent when the list has no such item.
LevelRecord defaultRecord(const RateList& list, std::size_t index);

// True when both default records carry a long-band rate above zero, the one the
// calculator state starts with. A document or cache whose lists are too short for that
// (fewer than three commercial items, no provident-fund item) or whose picked item has
// no rates, or a zero one, fails it.
bool hasDefaultRates(const RateData& data);

// The three ways the data can be settled.
RateData fromFeed(const FeedDocument& doc);
RateData fromCache(RateList commercial, RateList providentFund);
RateData fromBuiltin();

}  // namespace rates
