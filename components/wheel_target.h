#pragma once
// Whom a wheel turn is for: the wheel reaches every global mouse listener, and each list
// that follows it takes only the turns made over itself.

#include <QRectF>

namespace surface {
class DisplayObject;
}

namespace vnl::components {

// Whether the pointer stands over `owner` for a wheel turn: `owner` shows on the stage,
// the pointer lies within `area` (in `owner`'s coordinates), and what takes the pointer
// there is a part of `owner` or nothing at all. Anything else on top (a pop-up, a message
// window's modal area, a drop-down list) keeps the turn from it.
bool wheelIsFor(const surface::DisplayObject& owner, const QRectF& area);

}  // namespace vnl::components
