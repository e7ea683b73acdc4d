#pragma once
// Limits on what the rate data accepts from outside: the feed's body and the cache file
// share one size cap, well above the real document (a few hundred elements, some tens
// of kilobytes) and far below what would cost the start-up noticeable time or memory.

#include <QtGlobal>

namespace rates {

inline constexpr qint64 kMaxDocumentBytes = 1024 * 1024;

}  // namespace rates
