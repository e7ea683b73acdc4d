#include "components/list_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "components/control_pictures.h"
#include "surface/stage.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr double kArrowScaleX = 0.985;
constexpr surface::Rgb kTrack = 0xF5F5F5;
constexpr surface::Rgb kThumb = 0xF6F6F6;
constexpr surface::Rgb kThumbEdge = palette::kRule;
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
    : scrollTo_(std::move(scrollTo)), items_(items), track_(0), thumbHeight_(0) {
    upbtn_ = createChild("upbtn", 1);
    upbtn_->setScaleX(kArrowScaleX);
    makeArrow(*upbtn_, [this] { step(-1); });

    scroll_ = createChild("scroll", 2);
    scroll_->setY(kArrowHeight);
    sBar_ = scroll_->createChild("sBar", 1);
    drager_ = scroll_->createChild("drager", 2);
    drager_->setOnRollOver([this] { drawThumb(true); });
    drager_->setOnRollOut([this] { drawThumb(false); });
    drager_->setOnPress([this] { followPointer(); });

    // The same arrow turned half round, its top against the bottom of the track.
    downbtn_ = createChild("downbtn", 3);
    downbtn_->setScaleX(kArrowScaleX);
    downbtn_->setRotation(180);
    makeArrow(*downbtn_, [this] { step(1); });

    layout(listHeight, items > 0 ? static_cast<double>(rows) / items : 1, items);
}

void listScrollBar::layout(double listHeight, double shown, int items) {
    items_ = std::max(1, items);
    track_ = std::max(0.0, listHeight - 2 * kArrowHeight);
    thumbHeight_ = track_ * std::clamp(shown, 0.0, 1.0);
    auto& g = sBar_->graphics();
    g.clear();
    Dessin::arrondisPlace(g, 0, 0, kWidth, track_, 0, kTrack, 100);
    drawThumb(false);
    drager_->setY(std::clamp(drager_->y(), 0.0, range()));
    downbtn_->setPosition(kArrowWidth * kArrowScaleX, kArrowHeight + track_ + kArrowHeight);
}

void listScrollBar::reapply() { scrollTo_(upToHundredths(fractionAt(thumbY()))); }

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

void listScrollBar::scrollToFraction(double fraction) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    moveThumb(f * std::max(0.0, range()), f);
}

void listScrollBar::step(int direction) {
    const double y = std::clamp(thumbY() + direction * track_ / items_, 0.0, std::max(0.0, range()));
    moveThumb(y, fractionAt(y));
}

void listScrollBar::wheel(int delta) {
    const double y = std::clamp(thumbY() - delta, 0.0, std::max(0.0, range()));
    moveThumb(y, upToHundredths(fractionAt(y)));
}

void listScrollBar::showFraction(double fraction) {
    drager_->setY(std::clamp(fraction, 0.0, 1.0) * std::max(0.0, range()));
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
                                                 const double pointerY = scroll_->globalToLocal(s->pointer()).y();
                                                 const double y = std::clamp(pressThumbY_ + pointerY - pressPointerY_,
                                                                             0.0, std::max(0.0, range()) + 1);
                                                 moveThumb(y, upToHundredths(fractionAt(y)));
                                             }},
                                        drager_);
    auto stop = [s, id] { s->removeMouseListener(id); };
    drager_->setOnRelease(stop);
    drager_->setOnReleaseOutside(stop);
}

}  // namespace vnl::components
