#include "rates/lv_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "rates/atomic_file.h"
#include "rates/limits.h"
#include "rates/rate_text.h"
#include "rates/regular_file.h"

namespace rates {

namespace {

const char kSyKey[] = "defaultSylvDate";
const char kGjjKey[] = "defaultGjjlvDate";
const char* const kRateKeys[] = {"limit15", "limit5", "limit35"};

QJsonValue toJson(const RateText& text) { return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null); }

QJsonArray toJson(const RateList& list) {
    QJsonArray array;
    for (const RateItem& item : list) {
        QJsonObject o;
        o.insert(QLatin1StringView("limit15"), toJson(item.limit15));
        o.insert(QLatin1StringView("limit5"), toJson(item.limit5));
        o.insert(QLatin1StringView("limit35"), toJson(item.limit35));
        o.insert(QLatin1StringView("label"), item.label);
        array.append(o);
    }
    return array;
}

// A rate is a text that checkedRate keeps, or null/missing for an absent one; anything
// else spoils the list, as it would have spoiled the document it came from.
bool rateFrom(const QJsonObject& o, const char* key, RateText& out) {
    const QJsonValue v = o.value(QLatin1StringView(key));
    if (v.isString()) {
        out = checkedRate(v.toString());
        return out.has_value();
    }
    out.reset();
    return v.isNull() || v.isUndefined();
}

// A list as the feed's bounds allow it: no more items than `maxItems`, no longer labels
// than a period's bound and its suffix.
std::optional<RateList> listFrom(const QJsonValue& value, int maxItems) {
    if (!value.isArray()) return std::nullopt;
    const QJsonArray array = value.toArray();
    if (array.size() > maxItems) return std::nullopt;
    RateList list;
    for (const QJsonValue& v : array) {
        if (!v.isObject()) return std::nullopt;
        const QJsonObject o = v.toObject();
        RateItem item;
        RateText* rates[] = {&item.limit15, &item.limit5, &item.limit35};
        for (int i = 0; i < 3; ++i)
            if (!rateFrom(o, kRateKeys[i], *rates[i])) return std::nullopt;
        const QJsonValue label = o.value(QLatin1StringView("label"));
        if (!label.isString() || label.toString().size() > kMaxItemLabelChars) return std::nullopt;
        item.label = label.toString();
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace

QByteArray listsToJson(const RateList& commercial, const RateList& providentFund) {
    QJsonObject root;
    root.insert(QLatin1StringView(kSyKey), toJson(commercial));
    root.insert(QLatin1StringView(kGjjKey), toJson(providentFund));
    // Compact: indented, a list of many short items took several times the bytes of the
    // document it came from.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<std::pair<RateList, RateList>> listsFromJson(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    auto sy = listFrom(root.value(QLatin1StringView(kSyKey)), kMaxCommercialItems);
    auto gjj = listFrom(root.value(QLatin1StringView(kGjjKey)), kMaxProvidentFundItems);
    if (!sy || !gjj) return std::nullopt;
    return std::make_pair(std::move(*sy), std::move(*gjj));
}

LvData::LvData(QString file)
    : LvData(file.isEmpty() ? defaultFile() : file, file.isEmpty() ? Folder::Own : Folder::Chosen) {}

LvData::LvData(QString file, Folder folder) : file_(std::move(file)), folder_(folder) {}

QString LvData::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1StringView("/lvData.json");
}

bool LvData::isStorable(const QString& file) {
    const QFileInfo info(file);
    return !info.exists() || info.isFile();
}

std::optional<std::pair<RateList, RateList>> LvData::read() const {
    // The feed's cap holds here too: the file is only ever a copy of a fetched document's
    // lists.
    const RegularFileRead read = readRegularFile(file_, kMaxDocumentBytes);
    if (!read.bytes) return std::nullopt;
    return listsFromJson(*read.bytes);
}

bool LvData::write(const RateList& commercial, const RateList& providentFund, QString* failure) const {
    const auto fail = [failure](QString why) {
        if (failure) *failure = std::move(why);
        return false;
    };
    // The new file is renamed over the old path, which would replace a device or a FIFO
    // with a regular file.
    if (!isStorable(file_)) return fail(QStringLiteral("not a regular file"));
    // A file the next run would refuse is no better than the one it would replace.
    const QByteArray bytes = listsToJson(commercial, providentFund);
    if (bytes.size() > kMaxDocumentBytes) return fail(QStringLiteral("larger than %1 bytes").arg(kMaxDocumentBytes));
    if (!listsFromJson(bytes)) return fail(QStringLiteral("beyond the bounds of a rate document's lists"));
    const QFileInfo info(file_);
    if (!QDir().mkpath(info.absolutePath())) return fail(QStringLiteral("cannot create its folder"));
    if (folder_ == Folder::Own) removeStaleTemporaries(file_);
    return replaceFile(file_, bytes, failure);
}

}  // namespace rates
