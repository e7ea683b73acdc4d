#include "components/busy_indicator.h"

#include <cmath>
#include <numbers>

#include "surface/stage.h"
#include "ui/panel_boxes.h"

namespace vnl {

namespace {

// Twelve spokes around the centre of a 16 x 16 shape, fading clockwise behind the
// leading one, drawn about the origin so that the shape turns about its centre.
void drawSpokes(surface::Graphics& g) {
    constexpr int kSpokes = 12;
    constexpr double kInner = 3.5, kOuter = 7.5, kHalfWidth = 0.9;
    for (int i = 0; i < kSpokes; ++i) {
        const double a = -i * 2 * std::numbers::pi / kSpokes;
        const double c = std::cos(a), s = std::sin(a);
        // Spoke i lags i twelfths behind the leading one (at angle 0).
        g.beginFill(0x808080, 100.0 - i * 7.0);
        auto at = [&](double along, double across) {
            return std::pair(along * c - across * s, along * s + across * c);
        };
        auto [x0, y0] = at(kInner, -kHalfWidth);
        auto [x1, y1] = at(kOuter, -kHalfWidth);
        auto [x2, y2] = at(kOuter, kHalfWidth);
        auto [x3, y3] = at(kInner, kHalfWidth);
        g.moveTo(x0, y0);
        g.lineTo(x1, y1);
        g.lineTo(x2, y2);
        g.lineTo(x3, y3);
        g.lineTo(x0, y0);
        g.endFill();
    }
}

}  // namespace

BusyIndicator::BusyIndicator() {
    drawBusyBox(*createChild("bkg", 1));
    // The 16 x 16 shape sits at (4.6, 4.4); it turns about its own centre.
    spinner_ = createChild("spinner", 2);
    spinner_->setPosition(4.6 + 8 * kSpinnerScale, 4.4 + 8 * kSpinnerScale);
    spinner_->setScale(kSpinnerScale, kSpinnerScale);
    drawSpokes(spinner_->graphics());
    // The spinner's cycle runs for the whole run, visible or not; it is read off the
    // stage's frame count, so that a hidden indicator asks for no frames of its own.
    if (surface::Stage* s = stage()) firstFrame_ = s->frameCount();
}

int BusyIndicator::spinnerFrame() const {
    const surface::Stage* s = stage();
    if (!s) return 1;
    return static_cast<int>((s->frameCount() - firstFrame_) % kCycleFrames) + 1;
}

void BusyIndicator::play() {
    setVisible(true);
    spinner_->setRotation(angleOfFrame(spinnerFrame()));
    setOnTick([this] { advance(); });
}

void BusyIndicator::advance() {
    if (!visible()) {
        setOnTick(nullptr);
        return;
    }
    const int frame = spinnerFrame();
    spinner_->setRotation(angleOfFrame(frame));
    if (frame == kCycleFrames) {
        setVisible(false);
        setOnTick(nullptr);
    }
}

}  // namespace vnl
