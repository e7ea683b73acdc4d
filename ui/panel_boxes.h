// The input panel's header and footer boxes, the loading box and the busy indicator's
// box. Their pictures, captions and animations are drawn by their owners over them.
#pragma once

#include "surface/display_object.h"

namespace vnl {

// Header `top` of the input panel, 286 x 51.
class PanelHeader : public surface::DisplayObject {
public:
    static constexpr double kWidth = 286;
    static constexpr double kHeight = 51;
    PanelHeader();
};

// Footer `bottom` of the input panel, 286 x 26.
class PanelFooter : public surface::DisplayObject {
public:
    static constexpr double kWidth = 286;
    static constexpr double kHeight = 26;
    PanelFooter();
};

// The 320 x 62 loading box, drawn into the loader's `bkg`.
void drawLoadingBox(surface::DisplayObject& bkg);

// The 44 x 44 busy indicator box, drawn into the indicator's `bkg`.
void drawBusyBox(surface::DisplayObject& bkg);

}  // namespace vnl
