#include "desktop_compositor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QtMath>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace host {

namespace {

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

}  // namespace

QRegion toDevicePixels(const QRegion& region, qreal ratio) {
    if (ratio == 1.0) return region;
    std::vector<QRect> rects;
    rects.reserve(region.rectCount());
    for (const QRect& r : region) {
        const int left = qRound(r.left() * ratio), top = qRound(r.top() * ratio);
        const int right = qRound((r.right() + 1) * ratio), bottom = qRound((r.bottom() + 1) * ratio);
        if (right > left && bottom > top) rects.emplace_back(left, top, right - left, bottom - top);
    }
    QRegion device;
    for (const QRect& r : rects) device += r;
    return device;
}

void setInputShape(QWindow* window, const QRegion& region) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window || !window->handle()) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const QRegion device = toDevicePixels(region, window->devicePixelRatio());
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(device.rectCount());
    for (const QRect& r : device)
        rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                         static_cast<uint16_t>(r.height())});
    // No rectangles is no input at all, which is what an empty region means here.
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                         static_cast<uint32_t>(rects.size()), rects.data());
    xcb_flush(c);
}

DesktopCompositor::DesktopCompositor(QObject* parent) : QObject(parent) {}

DesktopCompositor::~DesktopCompositor() {
    if (selectionNotify_ >= 0 && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DesktopCompositor::platformOffersAlpha() { return x11Connection() != nullptr; }

void DesktopCompositor::watch(QWindow* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window || window_) return;
    window_ = window;
    const auto id = static_cast<xcb_window_t>(window->winId());
    auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry) return;
    windowHasAlpha_ = geometry->depth == 32;

    // The manager's selection names the screen by its number: the one whose root is ours.
    int screen = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it), ++screen)
        if (it.data->root == geometry->root) break;
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    auto atom = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    if (!atom) return;
    selection_ = atom->atom;

    // The server tells of a new owner, or of one that went, through XFixes.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (xfixes && xfixes->present) {
        std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
        xcb_xfixes_select_selection_input(c, geometry->root, selection_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        selectionNotify_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    auto owner = owned(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr));
    managerRunning_ = owner && owner->owner != XCB_NONE;
}

void DesktopCompositor::recheck() {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const bool before = translucent();
    auto owner = owned(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr));
    managerRunning_ = owner && owner->owner != XCB_NONE;
    if (translucent() != before) emit translucentChanged(translucent());
}

bool DesktopCompositor::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (selectionNotify_ < 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != selectionNotify_) return false;
    const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
    // Qt's clipboard listens to other selections on the same event; never swallow it.
    if (notify->selection == selection_) {
        // Queued: the filter runs inside Qt's event handling, where a change of the
        // window's shape is best not made.
        QMetaObject::invokeMethod(this, &DesktopCompositor::recheck, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace host
