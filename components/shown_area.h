#pragma once
// Where the calculator shows something, in stage coordinates. The host's window shape
// follows the panels and the colour key makes every unpainted pixel see-through, so
// this is where a person can see and reach what the stage draws.

#include <QRectF>

namespace surface {
class DisplayObject;
class Stage;
}  // namespace surface

namespace vnl {

// The box around every visible fill on the stage, clipped by masks, leaving out the
// subtree `except` (a pop-up layer asking where its pop-ups may go). Fills of alpha 0
// and objects of alpha 0 count as not shown. Empty when nothing is shown.
QRectF shownArea(const surface::Stage& stage, const surface::DisplayObject* except = nullptr);

}  // namespace vnl
