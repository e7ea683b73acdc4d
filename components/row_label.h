#pragma once
// The name a control goes by to assistive technology where the screen names it only by
// the grey label printed to its left on the same row ("面积", "贷款期数", "年利率").

#include <QString>

namespace surface {
class DisplayObject;
}

namespace vnl::components {

// The text of the nearest fixed label among `control`'s siblings that ends left of the
// control and whose line crosses the control's middle height; empty when there is none.
QString rowLabel(const surface::DisplayObject& control);

}  // namespace vnl::components
