#pragma once
// Whether the desktop blends windows over what lies beneath them, and the window-system
// side of a window that shows its own alpha: a compositing manager turns the frame's
// coverage into soft edges; without one, alpha is lost and only a hard-edged shape hides
// what the drawing leaves uncovered.
//
// On X11 a compositing manager owns the selection _NET_WM_CM_S<screen>; it may start or
// stop while the calculator runs, and the watch follows it. A window asks for a visual
// with alpha whenever the server has one, so that a manager coming later needs no new
// window: without a manager such a window shows its pixels as they are, alpha ignored.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRegion>

class QWindow;

namespace host {

class DesktopCompositor : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit DesktopCompositor(QObject* parent = nullptr);
    ~DesktopCompositor() override;

    // Whether a window of this platform may get a surface with alpha: worth asking for
    // (Qt::WA_TranslucentBackground) before the window is made.
    static bool platformOffersAlpha();

    // Starts following the compositing manager of `window`'s screen (the window must
    // exist natively). Call once.
    void watch(QWindow* window);
    // Whether `window`'s pixels are blended with their alpha now: a manager runs and the
    // window's surface has alpha.
    bool translucent() const { return managerRunning_ && windowHasAlpha_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void translucentChanged(bool translucent);

private:
    void recheck();

    QWindow* window_ = nullptr;
    unsigned selection_ = 0;   // the manager's selection atom
    int selectionNotify_ = -1; // the event the server sends when its owner changes
    bool managerRunning_ = false;
    bool windowHasAlpha_ = false;
};

// Limits where `window` takes the pointer to `region` (its own logical pixels), whatever it
// shows: clicks elsewhere reach what lies beneath. Does nothing where the platform has no
// such shape.
void setInputShape(QWindow* window, const QRegion& region);

// `region` (logical pixels) on the device pixels of a window at `ratio`: each rectangle's
// edges rounded to the nearest device pixel, so that neighbouring rectangles still meet.
QRegion toDevicePixels(const QRegion& region, qreal ratio);

}  // namespace host
