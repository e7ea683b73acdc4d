#pragma once
// The frame of the pop-ups in the rate view's look: a white body in a green edge with
// rounded corners, under a title bar one pixel wider in the same edge with its own
// off-white face.

#include <string>

#include "surface/graphics.h"

namespace surface {
class DisplayObject;
class TextField;
}

namespace vnl::components {

inline constexpr surface::Rgb kPopUpTitleFace = 0xFDFEFA;
inline constexpr double kPopUpTitleHeight = 24;

// The body, `width` by `height`, drawn half a pixel in so that its edge is sharp.
void drawPopUpBody(surface::DisplayObject& body, double width, double height);
// The title bar across a body of `width`.
void drawPopUpTitle(surface::DisplayObject& title, double width);

// A fixed text of a pop-up (its title, a column caption, a note): SimSun 12 in `colour`,
// one line of `width` from (x, y).
surface::TextField* popUpText(surface::DisplayObject& popUp, std::string name, int depth, double x, double y,
                              double width, surface::Rgb colour);

}  // namespace vnl::components
