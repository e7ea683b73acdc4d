/*
 * Flattens the drawing of a mask object and its descendants into one clip in stage coordinates.
 * collectMaskPath walks the tree, adds each mapped fill to a shared path and notes whether the
 * fills so far are upright rectangles. A single such rectangle is returned as a plain rect, and
 * other drawings as a path with its bounding box. A null mask or one without fills gives an empty
 * clip, which contains no point.
 */
#include "surface/mask_clip.h"

#include "surface/display_object.h"

#include <QPolygonF>

#include <vector>

namespace surface {

namespace {

bool isAxisRect(const QPainterPath& p, QRectF* out) {
    // A closed four-corner polygon whose sides follow the axes.
    int n = p.elementCount();
    // A rectangle from drawRect has five elements, the last repeating the first, and is cut to
    // four corners below.
    if (n < 4 || n > 6) return false;
    std::vector<QPointF> pts;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        if (i == 0 ? !e.isMoveTo() : !e.isLineTo()) return false;
        QPointF pt(e.x, e.y);
        if (!pts.empty() && pt == pts.back()) continue;
        pts.push_back(pt);
    }
    if (pts.size() == 5 && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        QPointF a = pts[i], b = pts[(i + 1) % 4];
        // Each side must keep its x or its y, or the shape is slanted.
        if (a.x() != b.x() && a.y() != b.y()) return false;
    }
    QRectF r = QPolygonF(QVector<QPointF>(pts.begin(), pts.end())).boundingRect();
    if (r.isEmpty()) return false;
    *out = r;
    return true;
}

void collectMaskPath(const DisplayObject* node, const QTransform& t, QPainterPath& path, int& fillCount,
                     QRectF& singleRect, bool& allRect) {
    for (const auto& f : node->graphics().fills()) {
        QPainterPath mapped = t.map(f.path);
        QRectF r;
        // Once one fill fails, allRect stays false and later fills are not tested.
        if (allRect && !(t.isAffine() && !t.isRotating() && isAxisRect(mapped, &r))) allRect = false;
        if (fillCount == 0) singleRect = r;
        ++fillCount;
        path.addPath(mapped);
    }
    // The child's own transform is applied first, then that of its parent.
    for (const DisplayObject* c : node->children())
        collectMaskPath(c, c->localTransform() * t, path, fillCount, singleRect, allRect);
}

}  // namespace

MaskClip maskClipOf(const DisplayObject* mask) {
    MaskClip clip;
    if (!mask) return clip;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    int count = 0;
    QRectF single;
    bool allRect = true;
    collectMaskPath(mask, mask->globalTransform(), path, count, single, allRect);
    if (count == 0) return clip;
    clip.empty = false;
    if (count == 1 && allRect) {
        clip.isRect = true;
        clip.rect = single;
    } else {
        clip.rect = path.boundingRect();
        clip.path = path;
    }
    return clip;
}

bool maskContains(const DisplayObject* mask, QPointF stagePoint) {
    MaskClip c = maskClipOf(mask);
    if (c.empty) return false;
    if (c.isRect) return c.rect.contains(stagePoint);
    return c.path.contains(stagePoint);
}

}  // namespace surface
