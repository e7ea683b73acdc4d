#include "components/outside_press_watch.h"

namespace vnl::components {

bool OutsidePressWatch::update(surface::DisplayObject& owner, const surface::DisplayObject& area,
                               std::function<void()> onPress) {
    surface::Stage* s = owner.stage();
    if (!s) return false;
    if (!area.bounds(s->root()).contains(s->pointer())) {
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
