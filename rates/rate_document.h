#pragma once
// The rate document on disk: the one that ships with the program (the default source of
// rates when no feed host is set) or any other a maintainer wants checked. It is the
// feed's own format, read by the same reader with the same rules; only the way in
// differs.

#include <optional>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include "rates/rate_lists.h"

namespace rates {

// The shipped document for a program in `programDir`: rates/lv.xml beside it (the build
// tree) or ../share/loancalc/rates/lv.xml (an installation). Empty when neither exists.
QString shippedDocumentFile(const QString& programDir);

// The bytes of `file`, or nullopt with the reason in `failure`: missing, not a regular
// file (a FIFO would hold the start-up, a device never end), unreadable, or larger than
// the feed's size cap.
std::optional<QByteArray> readDocumentFile(const QString& file, QString* failure = nullptr);

// The settled data of a document's bytes, as a fetched document gives them (source
// Feed; the caller names another): nullopt with the reason in `failure` when the reader
// refuses the document or its lists carry no default rates.
std::optional<RateData> settleDocument(const QByteArray& bytes, QString* failure = nullptr,
                                       QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

}  // namespace rates
