#pragma once
// The calculator's settings, read from settings.ini in the program's per-user
// configuration folder ($XDG_CONFIG_HOME/loancalc/settings.ini):
//
//   [rates]
//   feedHost=http://127.0.0.1:8080     ; scheme, host, optional port; none: the shipped rates
//   [help]
//   homePage=https://example.org/help  ; the help link's address
//   [limits]
//   providentFund=500000               ; the provident-fund loan limit, whole yuan
//
// The file is read as ini_text.h says. A key that is missing, or a limit that is no
// whole number of yuan from 1 to kMaxProvidentFundLimit, takes its compiled-in default;
// so do all keys when the file is not a regular file, is larger than kMaxSettingsBytes
// or is UTF-16 text. Whatever of a file that is there is not used is said once on
// the standard error, one line for each reason (category "loancalc.settings"): the file
// as a whole, a key that holds a list, a group or key named in another case. The file is
// only read, never created or written.

#include <optional>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace rates {

class AppSettings {
public:
    // The name under which QStandardPaths files our data and settings (no organisation
    // name, so the folders are .../loancalc/).
    static constexpr const char* kApplicationName = "loancalc";
    // None: the rates come from the document shipped with the program.
    static constexpr const char* kDefaultFeedHost = "";
    // Empty: the help page that ships with the program.
    static constexpr const char* kDefaultHomePage = "";
    static constexpr const char* kFeedPath = "/flash/lv.xml";
    // The national rule of 50万元; cities set their own, often higher.
    static constexpr qint64 kDefaultProvidentFundLimit = 500000;
    // Ten billion yuan: far above any city's limit, far below where yuan stop being
    // exact in a double.
    static constexpr qint64 kMaxProvidentFundLimit = 10'000'000'000;

    // Sets the application name (and clears the organisation name) for QStandardPaths.
    // Call once, right after the Q(Core/Gui)Application is made.
    static void applyProgramNames();

    // `file` empty: the program's own settings file.
    explicit AppSettings(QString file = QString());

    static QString defaultFile();
    const QString& file() const { return file_; }

    QString feedHost() const { return feedHost_; }
    // False when no feed host is set (missing, empty or blank): the rates then come from
    // the shipped document.
    bool hasFeedHost() const { return !feedHost_.trimmed().isEmpty(); }
    QString homePage() const { return homePage_; }
    qint64 providentFundLimit() const { return providentFundLimit_; }

    // <feedHost>/flash/lv.xml; an invalid QUrl when the host is not an http or https
    // address of scheme, host and optional port (the fetch then simply fails).
    QUrl feedUrl() const;

    // Why something of the file was not used, as told on the standard error.
    const QStringList& problems() const { return problems_; }

private:
    void read();

    QString file_;
    QStringList problems_;
    QString feedHost_;
    QString homePage_;
    qint64 providentFundLimit_;
};

// A limit setting's value in whole yuan: digits only (surrounding blanks allowed), 1 to
// AppSettings::kMaxProvidentFundLimit; nullopt for anything else.
std::optional<qint64> providentFundLimitFrom(const QString& text);

// The feed document's address on `host` (see AppSettings::feedUrl).
QUrl feedUrlForHost(const QString& host);

// True for an absolute http or https URL with a host.
bool isHttpUrl(const QUrl& url);

}  // namespace rates
