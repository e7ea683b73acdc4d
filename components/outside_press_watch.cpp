#include "components/outside_press_watch.h"

namespace vnl::components {

bool OutsidePressWatch::update(surface::DisplayObject& owner, const surface::DisplayObject& area,
                               std::function<void()> onPress) {
    surface::Stage* s = owner.stage();
    if (!s) return false;
    const QRectF box = area.bounds(s->root());
    return update(owner, [box](QPointF p) { return box.contains(p); }, std::move(onPress));
}

bool OutsidePressWatch::update(surface::DisplayObject& owner, const std::function<bool(QPointF)>& inside,
                               std::function<void()> onPress) {
    surface::Stage* s = owner.stage();
    if (!s) return false;
    if (!inside(s->pointer())) {
        if (!listener_) listener_ = s->addMouseListener({.onMouseDown = std::move(onPress)}, &owner);
        return false;
    }
    if (listener_) {
        s->removeMouseListener(*listener_);
        listener_.reset();
    }
    return true;
}

}  // namespace vnl::components
