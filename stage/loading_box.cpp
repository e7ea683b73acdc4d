#include "stage/loading_box.h"

#include "surface/text_field.h"
#include "ui/palette.h"
#include "ui/panel_boxes.h"

namespace vnl {

namespace {
constexpr double kMarkerWidth = 46;
constexpr double kLineY = 10;
}  // namespace

LoadingBox::LoadingBox() {
    auto* bkg = createChild("bkg", 1);
    bkg->setPosition(-21.1, -29.4);
    drawLoadingBox(*bkg);

    auto* caption = createTextField("caption", 2, -1, -16, 200, 16);
    caption->setKind(surface::TextField::Kind::Static);
    caption->setFont(QStringLiteral("Arial"), 12);
    caption->setColor(palette::kInk);
    caption->setText(QStringLiteral("Loading . . ."));

    auto* bar = createChild("bar", 3);
    bar->graphics().beginFill(0xD6E0CC);
    bar->graphics().drawRect(0, 0, kBarWidth, kBarHeight);
    bar->graphics().endFill();

    marker_ = createChild("marker", 4);
    marker_->graphics().beginFill(palette::kGreen);
    marker_->graphics().drawRect(0, 0, kMarkerWidth, kBarHeight);
    marker_->graphics().endFill();

    // A one-pixel line drawn at full width and grown with its horizontal scale.
    line_ = createChild("line", 5);
    line_->setY(kLineY);
    line_->graphics().beginFill(palette::kDarkGreen);
    line_->graphics().drawRect(0, 0, kBarWidth, 1);
    line_->graphics().endFill();

    setScale(kScaleX, kScaleY);
    advance();
    setOnTick([this] { advance(); });
}

void LoadingBox::advance() {
    const double t = static_cast<double>(frame_) / (kLoopFrames - 1);
    marker_->setX(t * (kBarWidth - kMarkerWidth));
    // A zero scale would leave nothing to draw and no inverse for the line's transform.
    line_->setVisible(t > 0);
    if (t > 0) line_->setScaleX(t);
    frame_ = (frame_ + 1) % kLoopFrames;
}

}  // namespace vnl
