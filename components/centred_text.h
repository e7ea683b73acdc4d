#pragma once
// Text standing in the middle of its box. The substitute faces draw their glyphs lower
// in the line than the faces the boxes were laid out for, which leaves the digits of an
// input on its lower edge and cuts the labels of a list's last row; the controls place
// their text by its glyphs instead.

#include <QString>

#include "surface/text_field.h"

namespace vnl::components {

// What the text inputs show.
inline const QString kDigitsSample = QStringLiteral("0123456789.");
// What the combo boxes, their lists and the month fields show: "10年(120期)", "7成",
// "2026年5月".
inline const QString kLabelSample = QStringLiteral("0123456789年(期)成");

// Moves the top of `text`'s box so that the glyphs of `sample` stand midway between `top`
// and `bottom` (its parent's coordinates). The box keeps its bottom edge, so the control
// it belongs to keeps its size.
void centreText(surface::TextField& text, const QString& sample, double top, double bottom);

}  // namespace vnl::components
