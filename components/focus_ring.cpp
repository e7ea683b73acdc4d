#include "components/focus_ring.h"

#include "surface/stage.h"

namespace vnl::components {

namespace {
constexpr int kRingDepth = 10000;
}  // namespace

void drawFocusRing(surface::DisplayObject& ring, QRectF box, RingStyle style) {
    surface::Graphics& g = ring.graphics();
    g.clear();
    if (style == RingStyle::DottedInside) {
        const QRect r = box.adjusted(3, 3, -3, -3).toRect();
        g.beginFill(kFocusDotColor, 100);
        for (int x = r.left(); x < r.right(); x += 2) {
            g.drawRect(x, r.top(), 1, 1);
            g.drawRect(x, r.bottom(), 1, 1);
        }
        for (int y = r.top() + 2; y < r.bottom(); y += 2) {
            g.drawRect(r.left(), y, 1, 1);
            g.drawRect(r.right() - 1, y, 1, 1);
        }
        g.endFill();
        return;
    }
    const QRectF r = box.adjusted(-1, -1, 1, 1);
    g.beginFill(kFocusRingColor, 100);
    g.drawRect(r.left(), r.top(), r.width(), 1);
    g.drawRect(r.left(), r.bottom() - 1, r.width(), 1);
    g.drawRect(r.left(), r.top() + 1, 1, r.height() - 2);
    g.drawRect(r.right() - 1, r.top() + 1, 1, r.height() - 2);
    g.endFill();
}

surface::DisplayObject& addFocusRing(surface::DisplayObject& control, QRectF box, int tabIndex,
                                     std::function<void(bool in)> onFocus, RingStyle style) {
    auto* ring = control.createChild("focusRing", kRingDepth);
    drawFocusRing(*ring, box, style);
    ring->setVisible(false);
    control.setFocusable(true, tabIndex);
    control.setOnFocusChanged([ring = ring->weak(), onFocus = std::move(onFocus)](bool in) {
        if (surface::DisplayObject* shown = ring.get()) shown->setVisible(in);
        if (onFocus) onFocus(in);
    });
    return *ring;
}

void focusOnPress(surface::DisplayObject& pressed, surface::DisplayObject& control,
                  surface::DisplayObject::Callback alsoOnPress) {
    pressed.setOnPress([target = control.weak(), alsoOnPress = std::move(alsoOnPress)] {
        if (surface::DisplayObject* c = target.get())
            if (surface::Stage* s = c->stage()) s->setFocusObject(c);
        if (alsoOnPress) alsoOnPress();
    });
}

}  // namespace vnl::components
