#include "rates/rate_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "rates/feed_reader.h"
#include "rates/limits.h"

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
    const auto fail = [failure](QString why) -> std::optional<QByteArray> {
        if (failure) *failure = std::move(why);
        return std::nullopt;
    };
    const QFileInfo info(file);
    if (!info.exists()) return fail(QStringLiteral("no such file"));
    if (!info.isFile()) return fail(QStringLiteral("not a regular file"));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return fail(f.errorString());
    // One byte past the cap rather than the size the file reports: it may grow meanwhile.
    QByteArray bytes = f.read(kMaxDocumentBytes + 1);
    if (bytes.size() > kMaxDocumentBytes) return fail(QStringLiteral("larger than %1 bytes").arg(kMaxDocumentBytes));
    return bytes;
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
