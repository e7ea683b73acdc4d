#include "drag_strip.h"

#include "host_geometry.h"

namespace host {

bool isInDragStrip(QPoint client, bool opened) {
    const int left = opened ? 0 : kResultWidth / 2;
    const int right = left + kInputWidth + 2 * kEdge;
    return client.x() > left && client.x() < right && client.y() > 0 && client.y() < kDragStrip;
}

}  // namespace host
