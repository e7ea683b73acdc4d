// libFuzzer target: the rate cache reader, on any bytes a damaged or tampered file may
// hold.

#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "rates/lv_data.h"
#include "rates/rate_text.h"

namespace {

// Every rate the reader keeps is one the rule keeps unchanged.
bool ratesAreChecked(const rates::RateList& list) {
    for (const auto& item : list)
        for (const auto* rate : {&item.limit15, &item.limit5, &item.limit35})
            if (*rate && rates::checkedRate(**rate) != **rate) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto lists = rates::listsFromJson(bytes);
    if (!lists) return 0;
    if (!ratesAreChecked(lists->first) || !ratesAreChecked(lists->second)) __builtin_trap();
    // What was read is written back and read again unchanged, as the next run would.
    const auto again = rates::listsFromJson(rates::listsToJson(lists->first, lists->second));
    if (!again || *again != *lists) __builtin_trap();
    return 0;
}
