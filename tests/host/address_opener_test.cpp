// The help link's opener: xdg-open started and watched until it exits, and every way the
// address can fail to open told, with its reason, once.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "address_opener.h"

using host::AddressOpener;

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// PATH holds only a folder with the given xdg-open (none for an empty script), and no
// browser variable points elsewhere, while it lives.
class Desktop {
public:
    explicit Desktop(const QByteArray& xdgOpenScript) {
        saved_ = {{"PATH", qgetenv("PATH")}, {"BROWSER", qgetenv("BROWSER")},
                  {"DEFAULT_BROWSER", qgetenv("DEFAULT_BROWSER")}, {"XDG_CURRENT_DESKTOP", qgetenv("XDG_CURRENT_DESKTOP")}};
        for (const auto& [name, value] : saved_) qunsetenv(name);
        qputenv("PATH", dir_.path().toLocal8Bit());
        if (xdgOpenScript.isEmpty()) return;
        QFile script(dir_.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n" + xdgOpenScript);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~Desktop() {
        for (const auto& [name, value] : saved_) value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

}  // namespace

TEST(AddressOpener, TellsEveryWayAnAddressFailsToOpenAndNothingWhenItOpens) {
    struct Case {
        const char* what;
        QByteArray script;  // xdg-open's body; $0's folder holds "args" afterwards
        const char* address;
        std::optional<const char*> reason;  // a part of the reason, or no failure
    };
    const Case cases[] = {
        {"opened", "printf '%s\\n' \"$@\" > \"${0%/*}/args\"\n", "file:///usr/share/loancalc/help/index.html",
         std::nullopt},
        {"no browser for it", "printf '%s\\n' \"$@\" > \"${0%/*}/args\"\nexit 3\n",
         "https://example.org/help", "exited with status 3"},
        {"the opener killed", "printf '%s\\n' \"$@\" > \"${0%/*}/args\"\nkill -9 $$\n",
         "https://example.org/help", "ended by a signal"},
        {"no xdg-open, no browser", "", "https://example.org/help", "no xdg-open and no browser"},
        {"an address it may not open", "printf '%s\\n' \"$@\" > \"${0%/*}/args\"\n", "javascript:alert(1)",
         "not a web page or a local file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop desktop(c.script);
        AddressOpener opener;
        std::vector<QString> reasons;
        opener.open(QUrl(QString::fromLatin1(c.address)), [&](const QString& reason) { reasons.push_back(reason); });
        ASSERT_TRUE(waitFor([&] { return opener.running() == 0; }));
        QCoreApplication::processEvents();
        if (c.reason) {
            ASSERT_EQ(reasons.size(), 1u);
            EXPECT_TRUE(reasons[0].contains(QString::fromLatin1(*c.reason))) << reasons[0].toStdString();
        } else {
            EXPECT_EQ(reasons, std::vector<QString>{});
        }
        // xdg-open had the address as it stands, unless it was refused before.
        const bool refused = QByteArray(c.address).startsWith("javascript");
        EXPECT_EQ(readAll(desktop.path("args")),
                  c.script.isEmpty() || refused ? QString() : QString::fromLatin1(c.address) + '\n');
    }
}

// An address with spaces and Chinese in it reaches xdg-open as one encoded argument.
TEST(AddressOpener, HandsOnAPathWithSpacesAndChineseAsOneArgument) {
    Desktop desktop("printf '%s\\n' \"$@\" > \"${0%/*}/args\"\n");
    AddressOpener opener;
    bool failed = false;
    opener.open(QUrl::fromLocalFile(QStringLiteral("/opt/房贷 help/index.html")), [&](const QString&) { failed = true; });
    ASSERT_TRUE(waitFor([&] { return opener.running() == 0; }));
    EXPECT_FALSE(failed);
    EXPECT_EQ(readAll(desktop.path("args")), QStringLiteral("file:///opt/%E6%88%BF%E8%B4%B7%20help/index.html\n"));
}

// An opener still running when the calculator ends (xdg-open waits for a browser it started
// on some desktops) is left to finish, and its answer goes nowhere.
TEST(AddressOpener, LeavesAnOpenerThatIsStillRunningToFinish) {
    Desktop desktop("/bin/sleep 0.3\nprintf done > \"${0%/*}/args\"\nexit 3\n");
    bool told = false;
    {
        AddressOpener opener;
        opener.open(QUrl(QStringLiteral("https://example.org/help")), [&](const QString&) { told = true; });
        ASSERT_TRUE(waitFor([&] { return opener.running() == 1; }));
    }
    EXPECT_TRUE(waitFor([&] { return readAll(desktop.path("args")) == QStringLiteral("done"); }))
        << "the opener was killed";
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_FALSE(told);
}
