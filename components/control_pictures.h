#pragma once
// The small pictures the form controls are made of: the white field box with its grey
// bevel, the focus glow around it, and the arrow button of combo boxes and scroll bars.

#include "surface/graphics.h"

namespace surface {
class DisplayObject;
}

namespace vnl::components {

inline constexpr double kFieldBoxWidth = 118.6;
inline constexpr double kFieldBoxHeight = 17.6;
inline constexpr double kGlowWidth = 126;
inline constexpr double kGlowHeight = 25;
inline constexpr double kArrowWidth = 13;
inline constexpr double kArrowHeight = 12;

// Replaces `into`'s drawing with a white box from (x, y), `width` x `height`, edged by a
// one-pixel grey bevel (darker at the top and left).
void drawFieldBox(surface::DisplayObject& into, double x, double y, double width, double height);

// Replaces `into`'s drawing with the light-green glow, kGlowWidth x kGlowHeight from (x, y).
void drawFocusGlow(surface::DisplayObject& into, double x, double y);

// Replaces `into`'s drawing with an invisible width x height rectangle at its origin:
// it paints nothing but gives the object its shape for the pointer and its bounds.
void drawHitArea(surface::DisplayObject& into, double width, double height);

// Replaces `into`'s drawing with a kArrowWidth x kArrowHeight button at its origin whose
// arrow points down (or up); `over` gives the look under the pointer.
enum class Arrow { Down, Up };
void drawArrowButton(surface::DisplayObject& into, Arrow arrow, bool over);

}  // namespace vnl::components
