#pragma once
// The busy indicator `calLoader`: a green-edged 44 x 44 box with a grey spinner that
// turns a twelfth of a turn per frame. Shown when a calculation starts, it hides itself
// at the end of the spinner's current 13-frame cycle, so it stays up 1 to 13 frames.
// Only while it is shown does it need frames.

#include "surface/display_object.h"

#include <cstdint>

namespace vnl {

class BusyIndicator : public surface::DisplayObject {
public:
    static constexpr int kCycleFrames = 13;
    static constexpr double kSpinnerScale = 2.1187;

    BusyIndicator();

    // Shows the indicator; the spinner runs on in its cycle.
    void play();
    // The spinner's frame, 1 to 13: the stage's frames since the indicator was made.
    int spinnerFrame() const;
    // Angle of the spinner in degrees for a frame (frames 1 and 13 coincide).
    static double angleOfFrame(int frame) { return ((frame - 1) * 30) % 360; }

private:
    void advance();

    surface::DisplayObject* spinner_ = nullptr;
    std::uint64_t firstFrame_ = 0;
};

}  // namespace vnl
