#pragma once
// The loading box `loader` shown while the rates are fetched: a grey rounded box with
// the caption "Loading . . .", a light-green bar with a green marker and a line that
// runs along under it, looping every 85 frames.

#include "surface/display_object.h"

namespace vnl {

class LoadingBox : public surface::DisplayObject {
public:
    static constexpr int kLoopFrames = 85;
    static constexpr double kBarWidth = 278;
    static constexpr double kBarHeight = 6;
    // Shown at this scale, the 320 x 62 box measures 205.7 x 44.6 on the stage.
    static constexpr double kScaleX = 0.6429;
    static constexpr double kScaleY = 0.7193;

    LoadingBox();

private:
    void advance();

    surface::DisplayObject* marker_ = nullptr;
    surface::DisplayObject* line_ = nullptr;
    int frame_ = 0;
};

}  // namespace vnl
