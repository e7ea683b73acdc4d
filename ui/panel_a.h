// The input panel's background: a grey panel with a one-pixel green edge, 286 x 446.
#pragma once

#include "surface/display_object.h"

namespace vnl {

// Panel backgrounds are drawn into a `bg` layer at this depth, below anything the
// panel's owner places in it.
inline constexpr int kPanelBgDepth = 0;

class panelA : public surface::DisplayObject {
public:
    static constexpr double kWidth = 286;
    static constexpr double kHeight = 446;

    panelA();

protected:
    void init();
    // Draws the layers into `bg` and makes `_bg` a drag handle for the host window.
    void setBg();
};

// Shared by both panels: pressing `handle` asks the host to start dragging the
// window ("startDrag"); releasing it, over it or not, asks it to stop ("stopDrag").
void makeDragHandle(surface::DisplayObject& handle);

}  // namespace vnl
