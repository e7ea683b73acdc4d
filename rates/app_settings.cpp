#include "rates/app_settings.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

#include "rates/ini_text.h"
#include "rates/limits.h"
#include "rates/regular_file.h"

namespace rates {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "loancalc.settings")

}  // namespace

void AppSettings::applyProgramNames() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
}

namespace {

struct Key {
    QLatin1StringView group, name;
};
const Key kFeedHost{QLatin1StringView("rates"), QLatin1StringView("feedHost")};
const Key kHomePage{QLatin1StringView("help"), QLatin1StringView("homePage")};
const Key kProvidentFund{QLatin1StringView("limits"), QLatin1StringView("providentFund")};
const Key kKeys[] = {kFeedHost, kHomePage, kProvidentFund};

QString path(const Key& key) { return key.group + QLatin1Char('/') + key.name; }

// Names that differ from ours only in case: a user who wrote them meant ours, and would
// otherwise never learn why they had no effect.
void findMisspelledNames(const IniText& ini, QStringList& problems) {
    for (const QString& group : ini.groups)
        for (const Key& key : kKeys)
            if (group != key.group && group.compare(key.group, Qt::CaseInsensitive) == 0) {
                problems << QStringLiteral("group [%1] ignored (names are case-sensitive: [%2])").arg(group, key.group);
                break;
            }
    for (const auto& [name, value] : ini.values)
        for (const Key& key : kKeys)
            if (name != path(key) && name.startsWith(key.group + QLatin1Char('/')) &&
                name.compare(path(key), Qt::CaseInsensitive) == 0)
                problems << QStringLiteral("[%1] %2 ignored (names are case-sensitive: %3)")
                                .arg(key.group, name.sliced(key.group.size() + 1), key.name);
}

}  // namespace

AppSettings::AppSettings(QString file)
    : file_(file.isEmpty() ? defaultFile() : std::move(file)),
      feedHost_(QString::fromLatin1(kDefaultFeedHost)),
      homePage_(QString::fromLatin1(kDefaultHomePage)),
      providentFundLimit_(kDefaultProvidentFundLimit) {
    read();
    // Once, where a user who started the program from a terminal sees it: a setting that
    // is ignored in silence looks like a program that ignores its settings.
    for (const QString& problem : problems_)
        qCWarning(lcSettings, "settings: %s: %s", qUtf8Printable(problem), qUtf8Printable(file_));
}

void AppSettings::read() {
    // Only a regular file, read without waiting: a FIFO would hold the start-up for ever
    // and a device might never end.
    const RegularFileRead read = readRegularFile(file_, kMaxSettingsBytes);
    if (!read.bytes) {
        if (!read.missing) problems_ << QStringLiteral("file ignored (%1)").arg(read.failure);
        return;
    }
    const std::optional<IniText> ini = readIniText(*read.bytes);
    if (!ini) {
        problems_ << QStringLiteral("file ignored (UTF-16 text; it is read as UTF-8)");
        return;
    }
    findMisspelledNames(*ini, problems_);
    const auto text = [&](const Key& key) -> std::optional<QString> {
        const auto it = ini->values.find(path(key));
        if (it == ini->values.end()) return std::nullopt;
        if (it->second.list) {
            problems_ << QStringLiteral("[%1] %2 ignored (a comma outside quotes makes it a list; put the value in quotes)")
                             .arg(key.group, key.name);
            return std::nullopt;
        }
        return it->second.text;
    };
    if (const auto host = text(kFeedHost)) feedHost_ = *host;
    if (const auto page = text(kHomePage)) homePage_ = *page;
    if (const auto limit = text(kProvidentFund)) {
        if (const auto yuan = providentFundLimitFrom(*limit))
            providentFundLimit_ = *yuan;
        else
            problems_ << QStringLiteral("[limits] providentFund is not a whole number of yuan from 1 to %1; using %2")
                             .arg(kMaxProvidentFundLimit)
                             .arg(providentFundLimit_);
    }
}

std::optional<qint64> providentFundLimitFrom(const QString& text) {
    const QString digits = text.trimmed();
    // Digits only: toLongLong would also take a sign and blanks inside.
    if (digits.isEmpty() || digits.size() > 11) return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const qint64 yuan = digits.toLongLong();
    if (yuan < 1 || yuan > AppSettings::kMaxProvidentFundLimit) return std::nullopt;
    return yuan;
}

QString AppSettings::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/settings.ini");
}

QUrl AppSettings::feedUrl() const { return feedUrlForHost(feedHost_); }

bool isHttpUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1StringView("http") || scheme == QLatin1StringView("https")) &&
           !url.host().isEmpty();
}

QUrl feedUrlForHost(const QString& host) {
    QString base = host.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    const QUrl hostUrl(base, QUrl::StrictMode);
    // Only scheme, host and port: a path, query or user part means a mistyped setting.
    if (!isHttpUrl(hostUrl) || !hostUrl.path().isEmpty() || hostUrl.hasQuery() || hostUrl.hasFragment() ||
        !hostUrl.userInfo().isEmpty())
        return QUrl();
    QUrl url(hostUrl);
    url.setPath(QString::fromLatin1(AppSettings::kFeedPath));
    return url;
}

}  // namespace rates
