// The rounded-box primitive that draws nearly every box, frame, tab and button face.
#pragma once

#include "surface/graphics.h"

namespace surface {
class DisplayObject;
}

namespace vnl {

// Static operations on a target display object's vector drawing. Coordinates are the
// target's own; colours 0xRRGGBB; alpha 0 to 100. Nothing is cleared first: each call
// adds one fill to what the target already shows.
class Dessin {
public:
    Dessin() = delete;

    // Solid rounded rectangle from (x, y) to (x + width, y + height), corner radius
    // degree (0 gives a plain rectangle).
    static void arrondisPlace(surface::DisplayObject& m, double x, double y, double width, double height, double degree,
                              surface::Rgb clr, double alpha);
    static void arrondisPlace(surface::Graphics& g, double x, double y, double width, double height, double degree,
                              surface::Rgb clr, double alpha);

    // The same shape with a vertical gradient: pure clr1 over the top 10/255 of the
    // gradient box, then blending to clr2 at its bottom. The box is width x height
    // at the target's origin, not at (x, y): a shape drawn at (1, 1) has its gradient
    // start one pixel above it. The boxes that use it rely on that.
    static void arrondisPlace2(surface::DisplayObject& m, double x, double y, double width, double height,
                               double degree, surface::Rgb clr1, surface::Rgb clr2);
    static void arrondisPlace2(surface::Graphics& g, double x, double y, double width, double height, double degree,
                               surface::Rgb clr1, surface::Rgb clr2);

    // Traces the rounded-rectangle outline from (x1, y1) to (x2, y2) into the current
    // fill: straight edges and, per corner, two quadratic segments meeting at the
    // arc's 45-degree point.
    static void tracerArrondis(surface::DisplayObject& m, double x1, double y1, double x2, double y2, double degree);
    static void tracerArrondis(surface::Graphics& g, double x1, double y1, double x2, double y2, double degree);
};

}  // namespace vnl
