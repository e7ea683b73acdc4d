#pragma once
// How a control other than a text field shows that it holds the keyboard focus: a thin
// green outline around it, or for a push button a dotted rectangle just inside its face,
// drawn only while it has the focus (the text inputs glow instead). Also makes the
// control focusable.

#include <QRectF>

#include <functional>

#include "surface/display_object.h"

namespace vnl::components {

inline constexpr surface::Rgb kFocusRingColor = 0x88BB00;
inline constexpr surface::Rgb kFocusDotColor = 0x333333;

enum class RingStyle {
    Outline,       // one green pixel just outside the box
    DottedInside,  // dark dots three pixels inside the box, leaving its outer edge alone
};

// Makes `control` focusable, at `tabIndex` of the tab order (-1: only when given the
// focus), with its ring drawn about `box` (the control's coordinates) while it holds the
// focus. `onFocus` hears every change as well. Returns the ring.
surface::DisplayObject& addFocusRing(surface::DisplayObject& control, QRectF box, int tabIndex,
                                     std::function<void(bool in)> onFocus = {},
                                     RingStyle style = RingStyle::Outline);

// Draws the ring anew, for a control whose size has changed.
void drawFocusRing(surface::DisplayObject& ring, QRectF box, RingStyle style = RingStyle::Outline);

// Gives `control` the keyboard focus when it is pressed (after the press has cleared the
// focus, as every press off a field does), keeping its other press handler.
void focusOnPress(surface::DisplayObject& pressed, surface::DisplayObject& control,
                  surface::DisplayObject::Callback alsoOnPress = {});

}  // namespace vnl::components
