#pragma once
// The calculator's named colours, 0xRRGGBB. Colours that only one drawing uses stay
// with that drawing.

#include "surface/graphics.h"

namespace vnl::palette {

// Panel edges, button faces, round buttons, the loading marker.
inline constexpr surface::Rgb kGreen = 0x88BB00;
// Titles and the loading line.
inline constexpr surface::Rgb kDarkGreen = 0x549300;
// A face under the pointer.
inline constexpr surface::Rgb kHover = 0xFF6600;
// The input panel's face; its header and footer.
inline constexpr surface::Rgb kInputFace = 0xCACACA;
inline constexpr surface::Rgb kStripFace = 0xECF2DF;
// Grey boxes (the loading box, unselected tabs): edge, then the face's gradient.
inline constexpr surface::Rgb kGreyEdge = 0xA1A3A3;
inline constexpr surface::Rgb kGreyTop = 0xF6F6F6;
inline constexpr surface::Rgb kGreyBottom = 0xEBEBEB;
// Secondary text and thin lines.
inline constexpr surface::Rgb kInk = 0x666666;
inline constexpr surface::Rgb kWhite = 0xFFFFFF;
// Grey labels and plain figures, a step lighter than kInk: option labels, the result
// panels' captions, the texts of the rate tables and of the month picker (and its arrows).
inline constexpr surface::Rgb kLabelInk = 0x828282;
// Rules between rows, hairlines, and the edges of white boxes and of the scroll thumb.
inline constexpr surface::Rgb kRule = 0xD2D2D2;

}  // namespace vnl::palette
