#pragma once
// How a drop-down or a pop-up closes on a press anywhere outside it: checked every
// frame, a mouse-press listener is armed while the pointer is outside the pop-up's area
// and disarmed over it, so that presses inside never reach it. The listener belongs to
// the pop-up and ends with it, however it goes.

#include <functional>
#include <optional>

#include "surface/stage.h"

namespace vnl::components {

class OutsidePressWatch {
public:
    // One frame's check for `owner`, whose area is the bounding box of `area` on the
    // stage. Returns whether the pointer is over the area.
    bool update(surface::DisplayObject& owner, const surface::DisplayObject& area, std::function<void()> onPress);
    // The same where the pop-up's area is more than one box (a pop-up with a picker or a
    // drop-down of its own): `inside` says whether a stage point is over it.
    bool update(surface::DisplayObject& owner, const std::function<bool(QPointF)>& inside,
                std::function<void()> onPress);
    bool armed() const { return listener_.has_value(); }

private:
    std::optional<surface::Stage::ListenerId> listener_;
};

}  // namespace vnl::components
