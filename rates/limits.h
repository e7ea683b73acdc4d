#pragma once
// Limits on what the rate data accepts from outside. Each is far above what the real
// data holds and far below what would cost the start-up noticeable time or memory, or
// make a cache the next start could not read.

#include <QtGlobal>

namespace rates {

// The feed's body and the cache file share one size cap, well above the real document
// (a few hundred elements, some tens of kilobytes).
inline constexpr qint64 kMaxDocumentBytes = 1024 * 1024;

// Benchmark rates have changed some forty times in twenty years; a list of 200 periods
// would last a century of changes every few months. Without a bound, every empty
// period element under the size cap becomes a list item: 20,000 of them took the
// window to hundreds of megabytes, and the cache of their list outgrew the size cap.
inline constexpr int kMaxPeriodsPerList = 200;

// The list rules use four levels of a period at most and ignore the rest; a few more
// leave a server room to send levels that are ignored, thousands would only cost memory.
inline constexpr int kMaxLevelsPerPeriod = 16;

// A period's label is a date or a range of dates, e.g. "2005.3.17-2006.4.27". With this
// bound and the counts above, the two lists written as the cache stay far below the
// size cap, whatever the characters of the labels.
inline constexpr int kMaxLabelChars = 64;

// What lists of such periods hold, and so what a cache may hold: a commercial period
// gives at most four items, a provident-fund period two, each labelled by its `start`
// and a suffix of two characters (see rate_lists.h). A cache beyond that was not written
// from a document the reader took.
inline constexpr int kMaxCommercialItems = kMaxPeriodsPerList * 4;
inline constexpr int kMaxProvidentFundItems = kMaxPeriodsPerList * 2;
inline constexpr int kMaxItemLabelChars = kMaxLabelChars + 2;

// The note is one line in a scrolling ticker. A longer one is cut rather than refused:
// the note is no rate, and a long note should not cost the run its fetched rates.
inline constexpr int kMaxNoteChars = 500;

// A real settings file is a few lines.
inline constexpr qint64 kMaxSettingsBytes = 64 * 1024;

}  // namespace rates
