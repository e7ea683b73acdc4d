// libFuzzer target: the settings reader, on any bytes a hand-edited or damaged
// settings.ini may hold.

#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "rates/app_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // What a file does not get used for is told on stderr: once per input here.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("loancalc.settings.warning=false"));
        return true;
    }();
    (void)quiet;
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    const rates::AppSettings settings(path);
    // The feed's address is either none or an http(s) address ending in the feed's path.
    const QUrl url = settings.feedUrl();
    if (url.isValid() && (!rates::isHttpUrl(url) || url.path() != QLatin1StringView(rates::AppSettings::kFeedPath)))
        __builtin_trap();
    // Each reason is a line of its own.
    for (const QString& problem : settings.problems())
        if (problem.isEmpty() || problem.contains(QLatin1Char('\n'))) __builtin_trap();
    return 0;
}
