#pragma once
// The scroll bar of a list (drop-down, rate table, detail table): an up arrow, a track
// with its thumb, and a down arrow. Arrows step one item on release, the thumb can be
// dragged, and a list may hand its wheel to the bar, which moves the thumb; every such
// move tells the list the fraction to scroll to. A list that scrolls itself has the thumb
// follow it. A list whose content changes height lays the bar out again.

#include <functional>

#include "surface/display_object.h"

namespace vnl::components {

class listScrollBar : public surface::DisplayObject {
public:
    static constexpr double kWidth = 12.9;

    // For a list `listHeight` high showing `rows` of its `items` rows; `scrollTo` takes
    // the fraction of the way down (1 and more: the bottom).
    listScrollBar(double listHeight, int rows, int items, std::function<void(double)> scrollTo);

    // Lays the bar out for a list `listHeight` high of which the part `shown` (0-1]
    // shows at once, `items` arrow steps from top to bottom; the thumb keeps its place
    // as far as the new range allows. Scrolls nothing.
    void layout(double listHeight, double shown, int items);

    // A wheel turn of `delta` lines (positive: away from the user, up the list).
    void wheel(int delta);

    // Puts the thumb at the fraction `fraction` of its way down without scrolling: for a
    // list that moved itself (by whole rows, for the wheel or a key) and whose thumb
    // follows.
    void showFraction(double fraction);
    // Moves the thumb to `fraction` (0-1) of its way down and scrolls the list there, as
    // the keys of a list do to bring a row into view.
    void scrollToFraction(double fraction);

    // Scrolls the list to where the thumb stands now (in hundredths, rounded up), as
    // after a restack. The fraction is 0 while the thumb has no room to move.
    void reapply();

    double track() const { return track_; }
    double thumbHeight() const { return thumbHeight_; }
    double thumbY() const;
    surface::DisplayObject* upbtn() const { return upbtn_; }
    surface::DisplayObject* downbtn() const { return downbtn_; }
    surface::DisplayObject* drager() const { return drager_; }

private:
    void moveThumb(double y, double fraction);
    // The thumb's room to move; a fraction of it is 0 when there is none.
    double range() const { return track_ - thumbHeight_; }
    double fractionAt(double y) const { return range() > 0 ? y / range() : 0; }
    void step(int direction);
    void drawThumb(bool over);
    void followPointer();

    std::function<void(double)> scrollTo_;
    int items_;
    double track_;
    double thumbHeight_;
    surface::DisplayObject* upbtn_ = nullptr;
    surface::DisplayObject* scroll_ = nullptr;
    surface::DisplayObject* sBar_ = nullptr;
    surface::DisplayObject* drager_ = nullptr;
    surface::DisplayObject* downbtn_ = nullptr;
    // While the thumb is dragged: where the pointer and the thumb were at the press.
    double pressPointerY_ = 0;
    double pressThumbY_ = 0;
};

}  // namespace vnl::components
