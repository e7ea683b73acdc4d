/*
 * Records filled paths for a display object, then measures, hit-tests and paints them. While open_
 * is set, the drawing calls add to current_, and flushOpen moves it to fills_ when endFill or the
 * start of another fill comes. Until then bounds, contains, shape and paint know nothing of that
 * fill. Changes to fills_ sit between aboutToChange and changed, which notify the owner and drop
 * the cached bounds.
 */
#include "surface/graphics.h"

#include "surface/display_object.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace surface {

namespace {

QColor colorOf(Rgb rgb, double alpha) {
    QColor c(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
    // Alpha arrives as a percentage: 50 becomes 0.5, and 120 is clamped to 100 and becomes 1.0.
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 100.0) / 100.0));
    return c;
}

}  // namespace

Graphics::Graphics(DisplayObject* owner) : owner_(owner) {}

// Has to run before fills_ is altered, while bounds() still describes the old drawing.
void Graphics::aboutToChange() {
    if (owner_) owner_->invalidate();
}

void Graphics::changed() {
    boundsValid_ = false;
    if (owner_) owner_->invalidateBoundsUpwards();
}

void Graphics::clear() {
    if (fills_.empty() && !open_) return;
    aboutToChange();
    fills_.clear();
    open_ = false;
    current_ = Fill{};
    changed();
}

void Graphics::flushOpen() {
    if (!open_) return;
    open_ = false;
    current_.path.closeSubpath();
    // A fill without a path or a brush is dropped here, and the owner is not notified because
    // fills_ stays as it was.
    if (!current_.path.isEmpty() && current_.brush.style() != Qt::NoBrush) {
        current_.path.setFillRule(Qt::OddEvenFill);
        aboutToChange();
        fills_.push_back(std::move(current_));
        changed();
    }
    // The move above leaves current_ in an unspecified state, so it is made anew before it is used
    // again.
    current_ = Fill{};
}

void Graphics::beginFill(Rgb rgb, double alpha) {
    flushOpen();
    open_ = true;
    current_.brush = QBrush(colorOf(rgb, alpha));
    current_.path = QPainterPath();
    current_.path.setFillRule(Qt::OddEvenFill);
    cursor_ = QPointF(0, 0);
}

void Graphics::beginGradientFill(GradientType, const std::vector<Rgb>& colors, const std::vector<double>& alphas,
                                 const std::vector<double>& ratios, const QTransform& box) {
    flushOpen();
    open_ = true;
    current_.path = QPainterPath();
    current_.path.setFillRule(Qt::OddEvenFill);
    cursor_ = QPointF(0, 0);
    if (colors.empty() || colors.size() != alphas.size() || colors.size() != ratios.size()) {
        current_.brush = QBrush();  // traced but never kept
        return;
    }
    QLinearGradient g(QPointF(-1, 0), QPointF(1, 0));
    g.setSpread(QGradient::PadSpread);
    double last = 0;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Stops must not go backwards; a ratio below the previous one sits on it.
        double pos = std::clamp(ratios[i] / 255.0, last, 1.0);
        // Ratios 0, 128, 100 give positions 0, 0.502 and 0.502. Qt keeps one colour per position,
        // so the third colour then replaces the second.
        last = pos;
        g.setColorAt(pos, colorOf(colors[i], alphas[i]));
    }
    QBrush brush(g);
    brush.setTransform(box);
    current_.brush = brush;
}

QTransform Graphics::gradientBox(double width, double height, double rotation, double tx, double ty) {
    // Gradient space x in [-1, 1] spans the box: turn first, then stretch to the
    // box, then move its centre into place.
    QTransform t;
    // QTransform applies the last call first, so the code reads in reverse. With a 100 x 50 box at
    // (0, 0) turned by pi/2, the gradient's end (1, 0) turns to (0, 1), stretches to (0, 25) and
    // moves to (50, 50), the middle of the bottom edge.
    t.translate(tx + width / 2, ty + height / 2);
    t.scale(width / 2, height / 2);
    t.rotateRadians(rotation);
    return t;
}

void Graphics::moveTo(double x, double y) {
    cursor_ = QPointF(x, y);
    if (!open_) return;
    current_.path.moveTo(cursor_);
}

void Graphics::lineTo(double x, double y) {
    if (open_) {
        // A segment with no moveTo before it starts at the cursor, which beginning a fill puts at
        // (0, 0).
        if (current_.path.elementCount() == 0) current_.path.moveTo(cursor_);
        current_.path.lineTo(x, y);
    }
    cursor_ = QPointF(x, y);
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    if (open_) {
        if (current_.path.elementCount() == 0) current_.path.moveTo(cursor_);
        current_.path.quadTo(cx, cy, x, y);
    }
    cursor_ = QPointF(x, y);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    lineTo(x, y);
}

void Graphics::endFill() { flushOpen(); }

QRectF Graphics::bounds() const {
    // The cache is filled on demand and holds until changed() clears the flag, so any new code
    // that alters fills_ must call changed().
    if (!boundsValid_) {
        QRectF r;
        for (const Fill& f : fills_) r = r.isNull() ? f.path.controlPointRect() : r.united(f.path.controlPointRect());
        boundsCache_ = r;
        boundsValid_ = true;
    }
    return boundsCache_;
}

bool Graphics::contains(const QPointF& p) const {
    // The rectangle test is cheap and spares the path tests for points well outside. Brushes are
    // not looked at, so invisible fills count as hits.
    if (fills_.empty() || !bounds().contains(p)) return false;
    return std::any_of(fills_.begin(), fills_.end(), [&](const Fill& f) { return f.path.contains(p); });
}

QPainterPath Graphics::shape() const {
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const Fill& f : fills_) all.addPath(f.path);
    return all;
}

void Graphics::paint(QPainter& painter) const {
    for (const Fill& f : fills_) {
        if (f.brush.style() == Qt::SolidPattern && f.brush.color().alpha() == 0) continue;
        painter.fillPath(f.path, f.brush);
    }
}

}  // namespace surface
