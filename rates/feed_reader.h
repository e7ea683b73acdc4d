#pragma once
// Reads the rate-feed document by position: element names are never looked at.
// The root's first three child elements are the commercial list, the provident-fund
// list and the note; a list's children are the periods (attribute `start`), a period's
// children its levels (attributes `lv1`, `lv2`, `lv35`). Attribute values are kept as
// the texts they are, except that a rate must be one (see checkedRate) and loses its
// surrounding white space.

#include <optional>
#include <vector>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include "rates/lv_types.h"

namespace rates {

struct FeedLevel {
    RateText lv1;   // short band
    RateText lv2;   // long band
    RateText lv35;  // middle band
};

struct FeedPeriod {
    RateText start;
    std::vector<FeedLevel> levels;
};

struct FeedDocument {
    std::vector<FeedPeriod> commercial;     // document order (a server lists oldest first)
    std::vector<FeedPeriod> providentFund;  // document order
    RateText note;                          // attribute `title` of the third child
};

// nullopt when the bytes are not a well-formed XML document, when the root has fewer
// than three child elements, when the document fails hasBoundedShape (entity or
// attribute-list declarations, too many attributes on an element) or nests more than 32
// elements deep, when a list or a period holds more than limits.h allows or a `start`
// is longer, when a level's rate attribute holds no rate, or when `deadline` expires
// before the end. A longer note is cut to kMaxNoteChars. `failure`, when given, then receives the reason, in the words
// of a failed fetch.
std::optional<FeedDocument> readFeed(const QByteArray& bytes, QString* failure = nullptr,
                                     QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

}  // namespace rates
