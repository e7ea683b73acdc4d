// A text field's laid-out text, shared by its drawing and its editing sources.
#pragma once

#include "surface/text_field.h"

#include <QTextLayout>

namespace surface {

// Space between the field's box and its text, on every side.
constexpr double kGutter = 2;

struct TextField::Layout {
    QTextLayout layout;
    double ascent = 0, descent = 0, lineHeight = 0;
    double textW = 0, textH = 0;
    // The shaped lines: the text, font and wrapping they were made for. A box width
    // matters to them only when lines wrap.
    bool valid = false;
    double shapedWidth = -1;
    // The box width and alignment the lines were placed for: a box that only moves its
    // lines is cheap, which is what every auto-sized change of text does.
    double alignedWidth = -1;
    TextField::Align alignedAs = TextField::Align::Left;
};

}  // namespace surface
