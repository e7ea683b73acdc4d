#pragma once
// The scroll bar of a drop-down list: an up arrow, a track with its thumb, and a down
// arrow. Arrows step one item on release, the thumb can be dragged, and the list's
// wheel moves the thumb; every move tells the list the fraction to scroll to.

#include <functional>

#include "surface/display_object.h"

namespace vnl::components {

class listScrollBar : public surface::DisplayObject {
public:
    static constexpr double kWidth = 12.9;

    // For a list `listHeight` high showing `rows` of its `items` rows; `scrollTo` takes
    // the fraction of the way down (1 and more: the bottom).
    listScrollBar(double listHeight, int rows, int items, std::function<void(double)> scrollTo);

    // A wheel turn of `delta` lines (positive: away from the user, up the list).
    void wheel(int delta);

    double track() const { return track_; }
    double thumbHeight() const { return thumbHeight_; }
    double thumbY() const;
    surface::DisplayObject* upbtn() const { return upbtn_; }
    surface::DisplayObject* downbtn() const { return downbtn_; }
    surface::DisplayObject* drager() const { return drager_; }

private:
    void moveThumb(double y, double fraction);
    void step(int direction);
    void drawThumb(bool over);
    void followPointer();

    std::function<void(double)> scrollTo_;
    int items_;
    double track_;
    double thumbHeight_;
    surface::DisplayObject* upbtn_ = nullptr;
    surface::DisplayObject* scroll_ = nullptr;
    surface::DisplayObject* drager_ = nullptr;
    surface::DisplayObject* downbtn_ = nullptr;
    // While the thumb is dragged: where the pointer and the thumb were at the press.
    double pressPointerY_ = 0;
    double pressThumbY_ = 0;
};

}  // namespace vnl::components
