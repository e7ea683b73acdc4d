#include "components/list_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "components/control_pictures.h"
#include "surface/stage.h"
#include "ui/dessin.h"

namespace vnl::components {

namespace {
constexpr double kArrowScaleX = 0.985;
constexpr surface::Rgb kTrack = 0xF5F5F5;
constexpr surface::Rgb kThumb = 0xF6F6F6;
constexpr surface::Rgb kThumbEdge = 0xD2D2D2;
constexpr surface::Rgb kThumbEdgeOver = 0xBFD87A;

// Hundredths rounded up: the drag and the wheel scroll in these steps.
double upToHundredths(double v) { return std::ceil(100 * v) / 100; }

void makeArrow(surface::DisplayObject& arrow, std::function<void()> onRelease) {
    drawArrowButton(arrow, Arrow::Up, false);
    surface::DisplayObject* a = &arrow;
    arrow.setOnRollOver([a] { drawArrowButton(*a, Arrow::Up, true); });
    arrow.setOnRollOut([a] { drawArrowButton(*a, Arrow::Up, false); });
    arrow.setOnDragOut([a] { drawArrowButton(*a, Arrow::Up, false); });
    arrow.setOnDragOver([a] { drawArrowButton(*a, Arrow::Up, true); });
    arrow.setOnRelease(std::move(onRelease));
}
}  // namespace

listScrollBar::listScrollBar(double listHeight, int rows, int items, std::function<void(double)> scrollTo)
    : scrollTo_(std::move(scrollTo)),
      items_(items),
      track_(listHeight - 2 * kArrowHeight),
      thumbHeight_(track_ * rows / items) {
    upbtn_ = createChild("upbtn", 1);
    upbtn_->setScaleX(kArrowScaleX);
    makeArrow(*upbtn_, [this] { step(-1); });

    scroll_ = createChild("scroll", 2);
    scroll_->setY(kArrowHeight);
    auto* sBar = scroll_->createChild("sBar", 1);
    Dessin::arrondisPlace(*sBar, 0, 0, kWidth, track_, 0, kTrack, 100);
    drager_ = scroll_->createChild("drager", 2);
    drawThumb(false);
    drager_->setOnRollOver([this] { drawThumb(true); });
    drager_->setOnRollOut([this] { drawThumb(false); });
    drager_->setOnPress([this] { followPointer(); });

    // The same arrow turned half round, its top against the bottom of the track.
    downbtn_ = createChild("downbtn", 3);
    downbtn_->setScaleX(kArrowScaleX);
    downbtn_->setRotation(180);
    downbtn_->setPosition(kArrowWidth * kArrowScaleX, kArrowHeight + track_ + kArrowHeight);
    makeArrow(*downbtn_, [this] { step(1); });
}

double listScrollBar::thumbY() const { return drager_->y(); }

void listScrollBar::drawThumb(bool over) {
    auto& g = drager_->graphics();
    g.clear();
    Dessin::arrondisPlace(g, 0, 0, kWidth, thumbHeight_, 0, over ? kThumbEdgeOver : kThumbEdge, 100);
    Dessin::arrondisPlace(g, 1, 1, kWidth - 2, thumbHeight_ - 2, 0, kThumb, 100);
}

void listScrollBar::moveThumb(double y, double fraction) {
    drager_->setY(y);
    scrollTo_(fraction);
}

void listScrollBar::step(int direction) {
    const double free = track_ - thumbHeight_;
    const double y = std::clamp(thumbY() + direction * track_ / items_, 0.0, free);
    moveThumb(y, y / free);
}

void listScrollBar::wheel(int delta) {
    const double free = track_ - thumbHeight_;
    const double y = std::clamp(thumbY() - delta, 0.0, free);
    moveThumb(y, upToHundredths(y / free));
}

void listScrollBar::followPointer() {
    surface::Stage* s = stage();
    if (!s) return;
    pressPointerY_ = scroll_->globalToLocal(s->pointer()).y();
    pressThumbY_ = thumbY();
    // The thumb follows the pointer itself rather than through a drag, so that the
    // list scrolls to where the thumb is after this very move, not the one before.
    const auto id = s->addMouseListener({.onMouseMove =
                                             [this, s] {
                                                 const double free = track_ - thumbHeight_;
                                                 const double pointerY = scroll_->globalToLocal(s->pointer()).y();
                                                 const double y = std::clamp(pressThumbY_ + pointerY - pressPointerY_,
                                                                             0.0, free + 1);
                                                 moveThumb(y, upToHundredths(y / free));
                                             }},
                                        drager_);
    auto stop = [s, id] { s->removeMouseListener(id); };
    drager_->setOnRelease(stop);
    drager_->setOnReleaseOutside(stop);
}

}  // namespace vnl::components
