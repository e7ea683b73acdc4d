#pragma once
// The desktop a start of the program shows its window on. One calculator runs per desktop
// session: a second start on the same X server (or Wayland compositor) hands over to the
// window already there, while a start on another display, by the same user, is a calculator
// of its own, since the first one's window cannot be seen from there.

#include <QString>

namespace host {

// What decides where the window appears.
struct DisplaySeen {
    QString platform;        // Qt's platform plugin: "xcb", "wayland", "offscreen", ...
    QString displayOption;   // the -display of the command line (xcb only); empty: none
    QString x11Display;      // $DISPLAY
    QString waylandDisplay;  // $WAYLAND_DISPLAY
};

// The display as the user would name it: "X display :1", "Wayland display wayland-0", or
// the platform's name. Two starts get the same text exactly when their windows share one
// desktop: an X display's screen number and the "unix" host of a local server are dropped
// (":0", ":0.0" and "unix:0" are one server; "localhost:10" is another, reached by TCP).
QString desktopSession(const DisplaySeen& seen);

// DisplaySeen of this process: the running application's platform and the environment.
DisplaySeen displaySeenNow(const QString& displayOption);

// The single-instance key of a program titled `title` in `session`.
QString instanceKey(const QString& title, const QString& session);

}  // namespace host
