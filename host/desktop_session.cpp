#include "desktop_session.h"

#include <QGuiApplication>

namespace host {

namespace {

// "[host]:display[.screen]" with the screen left out and a local server named one way.
QString x11Server(const QString& name) {
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) return name;
    QString host = name.left(colon);
    QString display = name.mid(colon + 1);
    const qsizetype dot = display.indexOf(QLatin1Char('.'));
    if (dot >= 0) display.truncate(dot);
    if (host == QLatin1String("unix")) host.clear();
    return host + QLatin1Char(':') + display;
}

}  // namespace

QString desktopSession(const DisplaySeen& seen) {
    if (seen.platform == QLatin1String("xcb")) {
        const QString name = seen.displayOption.isEmpty() ? seen.x11Display : seen.displayOption;
        return QStringLiteral("X display ") + x11Server(name);
    }
    if (seen.platform.startsWith(QLatin1String("wayland"))) {
        // The compositor's socket, relative to the user's runtime folder unless absolute;
        // the client library's default when the variable is unset.
        const QString name = seen.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : seen.waylandDisplay;
        return QStringLiteral("Wayland display ") + name;
    }
    return seen.platform;
}

DisplaySeen displaySeenNow(const QString& displayOption) {
    return {QGuiApplication::platformName(), displayOption, qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY")};
}

QString instanceKey(const QString& title, const QString& session) { return title + QLatin1Char('\n') + session; }

}  // namespace host
