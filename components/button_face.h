// Button faces: the 79 x 23 face of "确 定" and "开始计算", and the 60 x 16 face of
// the detail header's period/month button. Each has a normal look and a look for
// the pointer over it or pressing it.
#pragma once

#include "surface/display_object.h"

namespace vnl {

class ButtonFace : public surface::DisplayObject {
public:
    static constexpr double kWidth = 79;
    static constexpr double kHeight = 23;

    explicit ButtonFace(bool over = false);
    // Redraws the face; the layers of the other look are replaced.
    void setOver(bool over);
    bool over() const { return over_; }

private:
    bool over_ = false;
};

class PeriodButtonFace : public surface::DisplayObject {
public:
    static constexpr double kWidth = 60;
    static constexpr double kHeight = 16;
    // Where the layers sit in the face, so the face lines up with the button's label.
    static constexpr double kOffsetX = -1.5;
    static constexpr double kOffsetY = -0.5;

    // Other widths for the small buttons of the pop-ups.
    explicit PeriodButtonFace(bool over = false, double width = kWidth);
    void setOver(bool over);
    bool over() const { return over_; }

private:
    bool over_ = false;
    double width_ = kWidth;
};

}  // namespace vnl
