#include "ui/dessin.h"

#include "surface/display_object.h"

namespace vnl {

namespace {
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

void Dessin::tracerArrondis(surface::Graphics& g, double x1, double y1, double x2, double y2, double degree) {
    const double r = degree;
    // A reaches from the corner arc's end to the control point that makes a quadratic
    // segment hug a 45-degree arc; B places the arc's midpoint.
    const double A = (kSqrt2 - 1.0) * r;
    const double B = r / kSqrt2;

    g.moveTo(x1 + r, y1);
    g.lineTo(x2 - r, y1);
    g.curveTo(x2 - r + A, y1, x2 - r + B, y1 + r - B);
    g.curveTo(x2, y1 + r - A, x2, y1 + r);
    g.lineTo(x2, y2 - r);
    g.curveTo(x2, y2 - r + A, x2 - r + B, y2 - r + B);
    g.curveTo(x2 - r + A, y2, x2 - r, y2);
    g.lineTo(x1 + r, y2);
    g.curveTo(x1 + r - A, y2, x1 + r - B, y2 - r + B);
    g.curveTo(x1, y2 - r + A, x1, y2 - r);
    g.lineTo(x1, y1 + r);
    g.curveTo(x1, y1 + r - A, x1 + r - B, y1 + r - B);
    g.curveTo(x1 + r - A, y1, x1 + r, y1);
}

void Dessin::arrondisPlace(surface::Graphics& g, double x, double y, double width, double height, double degree,
                           surface::Rgb clr, double alpha) {
    g.beginFill(clr, alpha);
    tracerArrondis(g, x, y, x + width, y + height, degree);
    g.endFill();
}

void Dessin::arrondisPlace2(surface::Graphics& g, double x, double y, double width, double height, double degree,
                            surface::Rgb clr1, surface::Rgb clr2) {
    g.beginGradientFill(surface::Graphics::GradientType::Linear, {clr1, clr2}, {100, 100}, {10, 255},
                        surface::Graphics::gradientBox(width, height, kHalfPi, 0, 0));
    tracerArrondis(g, x, y, x + width, y + height, degree);
    g.endFill();
}

void Dessin::tracerArrondis(surface::DisplayObject& m, double x1, double y1, double x2, double y2, double degree) {
    tracerArrondis(m.graphics(), x1, y1, x2, y2, degree);
}

void Dessin::arrondisPlace(surface::DisplayObject& m, double x, double y, double width, double height, double degree,
                           surface::Rgb clr, double alpha) {
    arrondisPlace(m.graphics(), x, y, width, height, degree, clr, alpha);
}

void Dessin::arrondisPlace2(surface::DisplayObject& m, double x, double y, double width, double height, double degree,
                            surface::Rgb clr1, surface::Rgb clr2) {
    arrondisPlace2(m.graphics(), x, y, width, height, degree, clr1, clr2);
}

}  // namespace vnl
