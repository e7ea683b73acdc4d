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
    bool valid = false;
};

}  // namespace surface
