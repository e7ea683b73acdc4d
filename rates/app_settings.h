#pragma once
// The calculator's two settings, read from settings.ini in the program's per-user
// configuration folder ($XDG_CONFIG_HOME/loancalc/settings.ini):
//
//   [rates]
//   feedHost=http://127.0.0.1:8080     ; scheme, host, optional port
//   [help]
//   homePage=https://example.org/help  ; the help link's address
//
// A key that is missing takes its compiled-in default; so do both keys when the file is
// not a regular file or is larger than kMaxSettingsBytes. The file is only read, never
// created or written.

#include <QString>
#include <QUrl>

namespace rates {

class AppSettings {
public:
    // The name under which QStandardPaths files our data and settings (no organisation
    // name, so the folders are .../loancalc/).
    static constexpr const char* kApplicationName = "loancalc";
    // No rate feed is run for this program yet: the default host never resolves, so a
    // fresh installation settles on the cache or the built-in tables.
    static constexpr const char* kDefaultFeedHost = "http://rates.loancalc.invalid";
    // Empty: the help page that ships with the program.
    static constexpr const char* kDefaultHomePage = "";
    static constexpr const char* kFeedPath = "/flash/lv.xml";

    // Sets the application name (and clears the organisation name) for QStandardPaths.
    // Call once, right after the Q(Core/Gui)Application is made.
    static void applyProgramNames();

    // `file` empty: the program's own settings file.
    explicit AppSettings(QString file = QString());

    static QString defaultFile();
    const QString& file() const { return file_; }

    QString feedHost() const { return feedHost_; }
    QString homePage() const { return homePage_; }

    // <feedHost>/flash/lv.xml; an invalid QUrl when the host is not an http or https
    // address of scheme, host and optional port (the fetch then simply fails).
    QUrl feedUrl() const;

private:
    QString file_;
    QString feedHost_;
    QString homePage_;
};

// The feed document's address on `host` (see AppSettings::feedUrl).
QUrl feedUrlForHost(const QString& host);

// True for an absolute http or https URL with a host.
bool isHttpUrl(const QUrl& url);

}  // namespace rates
