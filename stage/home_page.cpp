#include "stage/home_page.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vnl {

QString homePageAddress(const QString& setting, const QString& programDir) {
    if (!setting.trimmed().isEmpty()) return setting.trimmed();
    const QDir dir(programDir);
    for (const QString& candidate :
         {QStringLiteral("help/index.html"), QStringLiteral("../share/loancalc/help/index.html")}) {
        const QFileInfo file(dir.filePath(candidate));
        if (file.isFile()) return QUrl::fromLocalFile(file.canonicalFilePath()).toString();
    }
    return {};
}

}  // namespace vnl
