#pragma once
// The box most panels are made of: a one-pixel edge (corner radius 3) around a face
// (radius 2), drawn as two layers so that owners can draw over the face or hook the edge.

#include "surface/graphics.h"
#include "ui/palette.h"

namespace surface {
class DisplayObject;
}

namespace vnl {

// Draws the edge into a layer `_bg` at depth 10 of `into` and the face, one pixel in,
// into `_clr` at depth 15. Returns the edge layer.
surface::DisplayObject& drawEdgedBox(surface::DisplayObject& into, double width, double height, surface::Rgb face,
                                     surface::Rgb edge = palette::kGreen);

}  // namespace vnl
