#include "rates/rate_document.h"

#include <QDir>
#include <QFileInfo>

#include "rates/feed_reader.h"
#include "rates/limits.h"
#include "rates/regular_file.h"

namespace rates {

QString shippedDocumentFile(const QString& programDir) {
    const QDir dir(programDir);
    for (const QString& candidate :
         {QStringLiteral("rates/lv.xml"), QStringLiteral("../share/loancalc/rates/lv.xml")}) {
        const QFileInfo file(dir.filePath(candidate));
        if (file.isFile()) return file.absoluteFilePath();
    }
    return {};
}

std::optional<QByteArray> readDocumentFile(const QString& file, QString* failure) {
    RegularFileRead read = readRegularFile(file, kMaxDocumentBytes);
    if (!read.bytes && failure) *failure = read.failure;
    return std::move(read.bytes);
}

std::optional<RateData> settleDocument(const QByteArray& bytes, QString* failure, QDeadlineTimer deadline) {
    const auto doc = readFeed(bytes, failure, deadline);
    if (!doc) return std::nullopt;
    RateData data = fromFeed(*doc);
    if (!hasDefaultRates(data)) {
        // Taken as it stands, such a document would also replace a good cache with lists
        // that start every later run without rates.
        if (failure) *failure = QStringLiteral("no default rates");
        return std::nullopt;
    }
    return data;
}

}  // namespace rates
