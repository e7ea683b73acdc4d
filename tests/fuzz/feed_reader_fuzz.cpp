// libFuzzer target: the rate-feed reader and the list rules behind it, on any bytes a
// server might send.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "rates/feed_reader.h"
#include "rates/limits.h"
#include "rates/lv_data.h"
#include "rates/rate_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto doc = rates::readFeed(bytes);
    if (!doc) return 0;
    const rates::RateData settled = rates::fromFeed(*doc);
    // The suffix rules fix how many items each period gives.
    std::size_t sy = 0, gjj = 0;
    for (const auto& p : doc->commercial) sy += p.levels.size() < 2 ? 1 : p.levels.size() < 4 ? p.levels.size() : 4;
    for (const auto& p : doc->providentFund) gjj += p.levels.size() < 2 ? 1 : 2;
    if (settled.defaultSylvDate.size() != sy || settled.defaultGjjlvDate.size() != gjj) __builtin_trap();
    if (settled.defaultSyLv.tLimit.size() != 3 || settled.defaultGjjLv.tLimit.size() != 3) __builtin_trap();
    if (doc->note && doc->note->size() > rates::kMaxNoteChars) __builtin_trap();
    // Whatever is taken makes a cache the next start reads back unchanged.
    const QByteArray cache = rates::listsToJson(settled.defaultSylvDate, settled.defaultGjjlvDate);
    if (cache.size() > rates::kMaxDocumentBytes) __builtin_trap();
    const auto again = rates::listsFromJson(cache);
    if (!again || again->first != settled.defaultSylvDate || again->second != settled.defaultGjjlvDate)
        __builtin_trap();
    return 0;
}
