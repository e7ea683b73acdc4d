// The result panel's background: a white panel with a green edge and, five pixels in,
// a light-grey field with a grey edge; 440 x 412.
#pragma once

#include "ui/panel_a.h"

#include "surface/display_object.h"

namespace vnl {

class panelB : public surface::DisplayObject {
public:
    static constexpr double kWidth = 440;
    static constexpr double kHeight = 412;
    // The inner field's inset from the outer edge, on every side.
    static constexpr double kInset = 5;
    // The name of the clipping rectangle beside the panel in its parent.
    static constexpr char kMaskName[] = "mask";

    panelB();

protected:
    void init();
    void setBg();
    // The stage layout makes the clipping rectangle `mask` beside the panel, possibly
    // after the panel: clip with it now if it is there, else once loaded.
    void onLoad() override;

private:
    bool clipWithParentMask();
};

}  // namespace vnl
