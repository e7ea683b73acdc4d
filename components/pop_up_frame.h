#pragma once
// The frame of the pop-ups in the rate view's look: a white body in a green edge with
// rounded corners, under a title bar one pixel wider in the same edge with its own
// off-white face.

#include "surface/graphics.h"

namespace surface {
class DisplayObject;
}

namespace vnl::components {

inline constexpr surface::Rgb kPopUpTitleFace = 0xFDFEFA;
inline constexpr double kPopUpTitleHeight = 24;

// The body, `width` by `height`, drawn half a pixel in so that its edge is sharp.
void drawPopUpBody(surface::DisplayObject& body, double width, double height);
// The title bar across a body of `width`.
void drawPopUpTitle(surface::DisplayObject& title, double width);

}  // namespace vnl::components
