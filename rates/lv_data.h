#pragma once
// The rate cache `lvData`: the two rate lists of the last successful fetch, kept in a
// JSON file for the next run. Nothing else is stored (not the note, not the default
// records).
//
// File form (compact JSON): {"defaultSylvDate": [item, ...], "defaultGjjlvDate": [item, ...]} with
// item = {"limit15", "limit5", "limit35", "label"}, rates as texts, absent rates null.

#include <optional>
#include <utility>

#include <QByteArray>
#include <QString>

#include "rates/lv_types.h"

namespace rates {

// The file's text for the two lists, and the lists of a file's text (nullopt as for
// LvData::read, except for the size, which is the file's business).
QByteArray listsToJson(const RateList& commercial, const RateList& providentFund);
std::optional<std::pair<RateList, RateList>> listsFromJson(const QByteArray& bytes);

class LvData {
public:
    // Whose folder the file is in: only in the program's own are the temporaries that a
    // killed writer left removed. A folder the user chose holds the user's files.
    enum class Folder { Own, Chosen };

    // `file` empty: the program's own, lvData.json in its per-user data folder.
    explicit LvData(QString file = QString());
    LvData(QString file, Folder folder);

    static QString defaultFile();
    const QString& file() const { return file_; }

    // True when `file` does not exist yet or is a regular file (or a link to one). A
    // device, FIFO, socket or folder is never read as a cache nor replaced by one.
    static bool isStorable(const QString& file);

    // Both lists, or nullopt when the file is missing, not storable, unreadable, larger
    // than the feed's size cap, not valid JSON, or lacks either list or holds one in
    // another shape or beyond what lists of the feed hold (limits.h: items, label
    // length): a half-usable cache is no cache.
    std::optional<std::pair<RateList, RateList>> read() const;

    // Replaces the file atomically (see atomic_file.h), and in a folder of the program's
    // own first removes the temporaries a killed writer left beside it. False, with the
    // reason in `failure` when given, when it could not be written, is not storable, or
    // would be more than read() takes; the old file then stays. Callers carry on.
    bool write(const RateList& commercial, const RateList& providentFund, QString* failure = nullptr) const;

private:
    QString file_;
    Folder folder_;
};

}  // namespace rates
