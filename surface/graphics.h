// Vector drawing of one display object: filled shapes only (no outlines).
#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <vector>

class QPainter;

namespace surface {

class DisplayObject;

// A colour as 0xRRGGBB (no alpha; alpha is given separately, 0 to 100).
using Rgb = std::uint32_t;

// The drawing surface of one display object. Shapes are recorded as fills: each
// beginFill/beginGradientFill starts a fill, moveTo/lineTo/curveTo trace its path
// (several sub-paths combine by the odd-even rule, so an inner contour cuts a hole),
// endFill closes it. Drawing commands outside a fill trace nothing: there are no
// outlines. Coordinates are the owner's own coordinates. Every change repaints the
// owner's area on the next frame.
class Graphics {
public:
    enum class GradientType { Linear };

    // One recorded fill, in drawing order.
    struct Fill {
        QBrush brush;       // solid colour with alpha, or a linear gradient with its box transform
        QPainterPath path;  // closed, odd-even
    };

    explicit Graphics(DisplayObject* owner);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Removes every fill.
    void clear();

    // Starts a solid fill: rgb 0xRRGGBB, alpha 0 (invisible, still hit by the
    // pointer) to 100. An open fill is ended first.
    void beginFill(Rgb rgb, double alpha = 100);

    // Starts a linear-gradient fill. colors, alphas (0-100) and ratios (0-255,
    // ascending) have one entry per stop. The gradient runs along the x axis of the
    // gradient space from x = -1 (ratio 0) to x = +1 (ratio 255) and is padded with
    // the end colours beyond; `box` maps gradient space to the owner's coordinates
    // (see gradientBox). Mismatched array lengths draw nothing for this fill.
    void beginGradientFill(GradientType type, const std::vector<Rgb>& colors, const std::vector<double>& alphas,
                           const std::vector<double>& ratios, const QTransform& box);

    // The box transform of a gradient that spans the rectangle (tx, ty, width,
    // height), its direction turned by `rotation` radians (clockwise on screen, as y
    // grows downwards): rotation 0 runs left to right, pi/2 top to bottom. The
    // rotation is applied before the box's scaling, so the gradient's direction is
    // stretched with the box.
    static QTransform gradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic Bezier from the current point through control (cx, cy) to (x, y).
    void curveTo(double cx, double cy, double x, double y);
    // A rectangle sub-path in the current fill (convenience for moveTo + lineTo).
    void drawRect(double x, double y, double width, double height);
    // Closes the current fill. Without an open fill it does nothing.
    void endFill();

    bool isEmpty() const { return fills_.empty() && !open_; }
    // Union of the fills' bounding rectangles (control points included), own coordinates.
    QRectF bounds() const;
    // True when a fill (alpha 0 fills included) covers the point.
    bool contains(const QPointF& p) const;
    // Union of all fills as one outline (used when this drawing serves as a mask).
    QPainterPath shape() const;

    const std::vector<Fill>& fills() const { return fills_; }

    // Paints the fills with the painter's current transform and opacity.
    void paint(QPainter& painter) const;

private:
    void aboutToChange();
    void changed();
    void flushOpen();

    DisplayObject* owner_;
    std::vector<Fill> fills_;
    bool open_ = false;
    Fill current_;
    QPointF cursor_;
    mutable QRectF boundsCache_;
    mutable bool boundsValid_ = false;
};

}  // namespace surface
