// Masks as clips: painting, hit testing and the repaint bookkeeping all clip by
// the same shape.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace surface {

class DisplayObject;

// The clip that a mask object gives, in stage coordinates.
struct MaskClip {
    bool empty = true;
    bool isRect = false;
    QRectF rect;        // bounding rectangle (exact when isRect)
    QPainterPath path;  // when !isRect
};
MaskClip maskClipOf(const DisplayObject* mask);
bool maskContains(const DisplayObject* mask, QPointF stagePoint);

}  // namespace surface
