// One calculator per desktop session: which starts share a single-instance key.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "app_identity.h"
#include "desktop_session.h"
#include "single_instance.h"

using host::desktopSession;
using host::DisplaySeen;
using host::instanceKey;
using host::SingleInstance;

namespace {

QString keyOf(const DisplaySeen& seen) { return instanceKey(host::kAppTitle, desktopSession(seen)); }

DisplaySeen x11(const QString& display, const QString& option = QString()) {
    return {QStringLiteral("xcb"), option, display, QStringLiteral("wayland-0")};
}

DisplaySeen wayland(const QString& display) {
    return {QStringLiteral("wayland"), QString(), QStringLiteral(":0"), display};
}

}  // namespace

TEST(DesktopSession, StartsOnOneDesktopShareAKey) {
    struct Case {
        const char* what;
        DisplaySeen a, b;
    };
    const std::vector<Case> same = {
        {"the same display", x11(":0"), x11(":0")},
        {"another screen of the same server", x11(":0"), x11(":0.1")},
        {"a screen named where the other names none", x11(":1.0"), x11(":1")},
        {"the local server named by its unix host", x11("unix:0"), x11(":0")},
        {"-display naming the display $DISPLAY names", x11(":2", ":0"), x11(":0")},
        {"a remote server, either screen", x11("remote:10.0"), x11("remote:10.1")},
        {"Wayland, the default socket named or not", wayland(QString()), wayland(QStringLiteral("wayland-0"))},
        // What the Wayland session also has does not matter to a window on X, and the other way round.
        {"X with other Wayland sockets",
         x11(":0"),
         {QStringLiteral("xcb"), QString(), QStringLiteral(":0"), QString()}},
        {"Wayland with other X displays",
         wayland(QStringLiteral("wayland-1")),
         {QStringLiteral("wayland"), QString(), QStringLiteral(":7"), QStringLiteral("wayland-1")}},
    };
    for (const Case& c : same) {
        EXPECT_EQ(keyOf(c.a), keyOf(c.b)) << c.what;
    }
}

TEST(DesktopSession, StartsOnTwoDesktopsHaveTwoKeys) {
    struct Case {
        const char* what;
        DisplaySeen a, b;
    };
    const std::vector<Case> apart = {
        {"two X displays", x11(":0"), x11(":1")},
        {"display 1 and display 10", x11(":1"), x11(":10")},
        {"-display naming another display than $DISPLAY", x11(":0", ":1"), x11(":0")},
        {"a local display and a forwarded one of the same number", x11(":10"), x11("localhost:10")},
        {"two remote hosts", x11("one:0"), x11("two:0")},
        {"two Wayland compositors", wayland(QStringLiteral("wayland-0")), wayland(QStringLiteral("wayland-1"))},
        {"X and Wayland", x11(":0"), wayland(QStringLiteral("wayland-0"))},
        {"a window on X and one that no one sees",
         x11(":0"),
         {QStringLiteral("offscreen"), QString(), QStringLiteral(":0"), QString()}},
    };
    for (const Case& c : apart) {
        EXPECT_NE(keyOf(c.a), keyOf(c.b)) << c.what;
    }
}

TEST(DesktopSession, NamesTheDisplayAsTheUserKnowsIt) {
    EXPECT_EQ(desktopSession(x11(":1.0")), QStringLiteral("X display :1"));
    EXPECT_EQ(desktopSession(x11("unix:0", "")), QStringLiteral("X display :0"));
    EXPECT_EQ(desktopSession(wayland(QString())), QStringLiteral("Wayland display wayland-0"));
    EXPECT_EQ(desktopSession({QStringLiteral("offscreen"), {}, {}, {}}), QStringLiteral("offscreen"));
}

// Two sessions of one user share the runtime folder: each keeps a calculator of its own,
// and a later start in each still reaches the first of its own session.
TEST(DesktopSession, EachSessionHasItsOwnCalculatorInOneFolder) {
    QTemporaryDir dir;
    SingleInstance first(keyOf(x11(":1")), dir.path());
    SingleInstance other(keyOf(x11(":2")), dir.path());
    ASSERT_EQ(first.claim(0), SingleInstance::Claim::First);
    EXPECT_EQ(other.claim(0), SingleInstance::Claim::First);
    SingleInstance again(keyOf(x11(":1.0")), dir.path());
    EXPECT_EQ(again.claim(0), SingleInstance::Claim::HandedOver);
    SingleInstance againOther(keyOf(x11("unix:2")), dir.path());
    EXPECT_EQ(againOther.claim(0), SingleInstance::Claim::HandedOver);
}
