#pragma once
// The bytes of a regular file, read so that nothing else put in its place can hold the
// start-up: a FIFO would wait for a writer for ever, a device might never end. A check
// of the path before opening it leaves a moment in which another file can be swapped
// in, so the file is opened first, without waiting, and what was opened is checked.

#include <optional>

#include <QByteArray>
#include <QString>

namespace rates {

struct RegularFileRead {
    std::optional<QByteArray> bytes;
    // Empty exactly when bytes were read: "no such file", "not a regular file", "larger
    // than N bytes", or the system's reason.
    QString failure;
    // The file does not exist: for an optional file, nothing to tell.
    bool missing = false;
};

// At most `maxBytes`; a file that holds more is refused, whatever size it reports.
RegularFileRead readRegularFile(const QString& file, qint64 maxBytes);

}  // namespace rates
