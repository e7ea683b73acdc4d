#include "surface_view_accessible.h"

#include "surface/accessible_object.h"
#include "surface/accessible_tree.h"
#include "surface/stage.h"
#include "surface_view.h"

#include <algorithm>

namespace host {

SurfaceViewAccessible::SurfaceViewAccessible(SurfaceView* view) : QAccessibleWidget(view, QAccessible::Pane) {}

SurfaceView* SurfaceViewAccessible::view() const { return static_cast<SurfaceView*>(widget()); }

int SurfaceViewAccessible::childCount() const {
    return static_cast<int>(view()->stage().accessibility().childrenOf(nullptr).size());
}

QAccessibleInterface* SurfaceViewAccessible::child(int index) const {
    surface::AccessibleTree& tree = view()->stage().accessibility();
    const std::vector<surface::DisplayObject*> kids = tree.childrenOf(nullptr);
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return tree.interfaceFor(kids[static_cast<std::size_t>(index)]);
}

int SurfaceViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* object = dynamic_cast<const surface::AccessibleObject*>(child);
    if (!object) return -1;
    const std::vector<surface::DisplayObject*> kids = view()->stage().accessibility().childrenOf(nullptr);
    auto it = std::find(kids.begin(), kids.end(), object->displayObject());
    return it == kids.end() ? -1 : static_cast<int>(it - kids.begin());
}

QAccessibleInterface* SurfaceViewAccessible::childAt(int x, int y) const {
    // Topmost first: the last drawn of the children whose box holds the point.
    for (int i = childCount() - 1; i >= 0; --i)
        if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
}

QAccessibleInterface* SurfaceViewAccessible::focusChild() const {
    surface::AccessibleTree& tree = view()->stage().accessibility();
    if (surface::DisplayObject* focused = tree.focused()) return tree.interfaceFor(focused);
    return nullptr;
}

QRect SurfaceViewAccessible::rect() const {
    const QRect logical = QAccessibleWidget::rect();
    const qreal k = accessibleScale(*widget());
    return QRectF(QPointF(logical.topLeft()) * k, QSizeF(logical.size()) * k).toRect();
}

qreal accessibleScale(const QWidget& widget) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    return widget.devicePixelRatioF();
#else
    (void)widget;
    return 1.0;
#endif
}

namespace {
QAccessibleInterface* surfaceViewFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(SurfaceView::staticMetaObject.className()) && object && object->isWidgetType())
        return new SurfaceViewAccessible(static_cast<SurfaceView*>(object));
    return nullptr;
}
}  // namespace

void installSurfaceViewAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(surfaceViewFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace host
