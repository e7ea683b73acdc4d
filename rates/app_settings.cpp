#include "rates/app_settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

namespace rates {

void AppSettings::applyProgramNames() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
}

AppSettings::AppSettings(QString file) : file_(file.isEmpty() ? defaultFile() : std::move(file)) {
    QSettings ini(file_, QSettings::IniFormat);
    feedHost_ = ini.value(QStringLiteral("rates/feedHost"), QString::fromLatin1(kDefaultFeedHost)).toString();
    homePage_ = ini.value(QStringLiteral("help/homePage"), QString::fromLatin1(kDefaultHomePage)).toString();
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
