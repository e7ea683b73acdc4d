#pragma once
// Where a left press may start dragging the window: the top of the input panel, which
// stands in the middle before the first calculation and on the left after it.

#include <QPoint>

namespace host {

// `client` in window coordinates; `opened` once the two-panel layout is in place.
// All four bounds are exclusive.
bool isInDragStrip(QPoint client, bool opened);

}  // namespace host
