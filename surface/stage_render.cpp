#include "surface/stage.h"

#include "surface/mask_clip.h"
#include "surface/stage_impl.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace surface {

namespace {

// How far `t`'s origin lies from the nearest whole device pixel, in stage pixels, when
// it only moves and scales (nothing otherwise).
QPointF offDevicePixels(const QTransform& t, qreal ratio) {
    if (t.type() > QTransform::TxScale) return {};
    return {std::round(t.dx() * ratio) / ratio - t.dx(), std::round(t.dy() * ratio) / ratio - t.dy()};
}

// The device pixels of the surface at `ratio` device pixels per stage pixel.
QSize surfaceSize(qreal ratio) {
    return {qCeil(Stage::kSurfaceWidth * ratio), qCeil(Stage::kSurfaceHeight * ratio)};
}

QImage surfaceImage(qreal ratio) {
    QImage image(surfaceSize(ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

QRectF alignedOut(const QRectF& r) {
    if (r.isNull() || r.isEmpty()) return {};
    QRectF a(std::floor(r.left()) - 1, std::floor(r.top()) - 1, 0, 0);
    a.setRight(std::ceil(r.right()) + 1);
    a.setBottom(std::ceil(r.bottom()) + 1);
    return a;
}

}  // namespace

void Stage::Impl::objectChanged(DisplayObject* o) {
    ++changeSerial;
    if (!o->pendingRepaint_) {
        o->pendingRepaint_ = true;
        addDirty(paintedRect(o));
        pending.push_back(Weak<DisplayObject>(o));
    }
    o->invalidateBoundsUpwards();
    // Inside a mask: what it clips changes with it.
    for (const DisplayObject* a = o; a; a = a->parent_) {
        if (a->maskedBy_.empty()) continue;
        for (const auto& w : a->maskedBy_)
            if (DisplayObject* m = w.get())
                if (m != o && !m->pendingRepaint_) objectChanged(m);
    }
    // Above a mask: the mask moves with it, and so does the window of what it clips.
    if (o->children_.empty()) return;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const DisplayObject* mask = masks[i].get();
        if (!mask || mask->maskedBy_.empty()) continue;
        const DisplayObject* a = mask->parent_;
        while (a && a != o) a = a->parent_;
        if (!a) continue;
        for (const auto& w : mask->maskedBy_)
            if (DisplayObject* m = w.get())
                if (m != o && !m->pendingRepaint_) objectChanged(m);
    }
}

QRectF Stage::Impl::paintedRect(const DisplayObject* o) const {
    if (!o->isAlive()) return {};
    QTransform t = o->globalTransform();
    QRectF r;
    for (const DisplayObject* a = o; a; a = a->parent_) {
        if (!a->visible_ || a->isMask()) return {};
        if (!a->parent_ && a != q->root()) return {};  // detached
    }
    QRectF local = o->subtreeBoundsLocal();
    if (local.isNull()) return {};
    r = t.mapRect(local);
    for (const DisplayObject* a = o; a; a = a->parent_) {
        if (const DisplayObject* m = a->mask_.get()) {
            MaskClip c = maskClipOf(m);
            if (c.empty) return {};
            r = r.intersected(c.rect);
            if (r.isEmpty()) return {};
        }
    }
    return r;
}

void Stage::Impl::addDirty(const QRectF& r) {
    QRectF a = alignedOut(r).intersected(QRectF(0, 0, kSurfaceWidth, kSurfaceHeight));
    if (a.isEmpty()) return;
    dirty += a.toAlignedRect();
}

void Stage::Impl::paintNode(const DisplayObject* node, QPainter& painter, const QTransform& base,
                            const QTransform& parentT, double opacity, const QRectF& cull, int& painted) const {
    if (!node->visible_ || node->isMask()) return;
    double op = opacity * std::clamp(node->alpha_, 0.0, 100.0) / 100.0;
    if (op <= 0) return;
    QRectF sb = node->subtreeBoundsLocal();
    if (sb.isNull()) return;
    QTransform t = node->localTransform() * parentT;
    if (node->snapsToDevicePixels()) {
        // The whole subtree moves with its origin; the painter's base only translates.
        const QPointF shift = offDevicePixels(t * base, painter.device()->devicePixelRatioF());
        t = t * QTransform::fromTranslate(shift.x(), shift.y());
    }
    QRectF gb = t.mapRect(sb);
    if (!gb.intersects(cull)) return;

    QRectF innerCull = cull;
    bool clipped = false;
    if (const DisplayObject* m = node->mask_.get()) {
        MaskClip c = maskClipOf(m);
        if (c.empty) return;
        innerCull = cull.intersected(c.rect);
        if (innerCull.isEmpty()) return;
        painter.save();
        clipped = true;
        painter.setTransform(base);
        if (c.isRect)
            painter.setClipRect(c.rect, Qt::IntersectClip);
        else
            painter.setClipPath(c.path, Qt::IntersectClip);
    }

    QRectF cb = node->contentBounds();
    if (!cb.isNull() && t.mapRect(cb).intersects(innerCull)) {
        painter.setTransform(t * base);
        painter.setOpacity(op);
        node->paintContent(painter);
        ++painted;
    }
    for (const auto& [depth, c] : node->children_) paintNode(c.get(), painter, base, t, op, innerCull, painted);
    if (clipped) painter.restore();
}

QRegion Stage::takeDirtyRegion() {
    if (!d_->pending.empty()) {
        std::vector<Weak<DisplayObject>> pending;
        pending.swap(d_->pending);
        for (const auto& w : pending) {
            if (DisplayObject* o = w.get()) {
                o->pendingRepaint_ = false;
                d_->addDirty(d_->paintedRect(o));
            }
        }
        // Dead objects keep their flag; they never paint again.
    }
    QRegion out;
    out.swap(d_->dirty);
    return out;
}

bool Stage::hasDirty() const { return !d_->dirty.isEmpty() || !d_->pending.empty(); }

void Stage::invalidateAll() { d_->dirty = QRegion(0, 0, kSurfaceWidth, kSurfaceHeight); }

void Stage::render(QPainter& painter, const QRegion& region) const {
    lastPainted_ = 0;
    if (region.isEmpty()) return;
    painter.save();
    QTransform base = painter.worldTransform();
    painter.setClipRegion(region, Qt::IntersectClip);
    const QColor bg = d_->backdrop == Backdrop::Clear
                          ? QColor(Qt::transparent)
                          : QColor((kBackground >> 16) & 0xFF, (kBackground >> 8) & 0xFF, kBackground & 0xFF);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : region) painter.fillRect(r, bg);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
    int painted = 0;
    d_->paintNode(root_.get(), painter, base, QTransform(), 1.0, QRectF(region.boundingRect()), painted);
    lastPainted_ = painted;
    painter.restore();
}

void Stage::setBackdrop(Backdrop backdrop) {
    if (backdrop == d_->backdrop) return;
    d_->backdrop = backdrop;
    invalidateAll();
}

Stage::Backdrop Stage::backdrop() const { return d_->backdrop; }

QRegion Stage::renderInto(QImage& image, qreal ratio) {
    QRegion region;
    if (image.size() != surfaceSize(ratio) || image.devicePixelRatio() != ratio ||
        image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = surfaceImage(ratio);
        takeDirtyRegion();
        region = QRegion(0, 0, kSurfaceWidth, kSurfaceHeight);
    } else {
        region = takeDirtyRegion();
    }
    if (region.isEmpty()) {
        lastPainted_ = 0;
        return region;
    }
    QPainter painter(&image);
    render(painter, region);
    return region;
}

QImage Stage::renderFull(qreal ratio) const {
    QImage image = surfaceImage(ratio);
    QPainter painter(&image);
    render(painter, QRegion(0, 0, kSurfaceWidth, kSurfaceHeight));
    return image;
}

}  // namespace surface
