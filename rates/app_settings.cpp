#include "rates/app_settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

#include "rates/limits.h"

namespace rates {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "loancalc.settings")

}  // namespace

void AppSettings::applyProgramNames() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
}

AppSettings::AppSettings(QString file)
    : file_(file.isEmpty() ? defaultFile() : std::move(file)),
      feedHost_(QString::fromLatin1(kDefaultFeedHost)),
      homePage_(QString::fromLatin1(kDefaultHomePage)),
      providentFundLimit_(kDefaultProvidentFundLimit) {
    // Only a regular file, as for the cache: QSettings would wait for ever on a FIFO and
    // read a device or a huge file whole.
    const QFileInfo info(file_);
    if (!info.isFile() || info.size() > kMaxSettingsBytes) return;
    QSettings ini(file_, QSettings::IniFormat);
    feedHost_ = ini.value(QStringLiteral("rates/feedHost"), feedHost_).toString();
    homePage_ = ini.value(QStringLiteral("help/homePage"), homePage_).toString();
    const QVariant limit = ini.value(QStringLiteral("limits/providentFund"));
    if (limit.isValid()) {
        if (const auto yuan = providentFundLimitFrom(limit.toString()))
            providentFundLimit_ = *yuan;
        else
            qCWarning(lcSettings, "[limits] providentFund is not a whole number of yuan from 1 to %lld; using %lld",
                      static_cast<long long>(kMaxProvidentFundLimit), static_cast<long long>(providentFundLimit_));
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
