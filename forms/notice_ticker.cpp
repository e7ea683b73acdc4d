#include "forms/notice_ticker.h"

#include "forms/form_parts.h"
#include "ui/palette.h"

namespace vnl::forms {

NoticeTicker::NoticeTicker(const QString& note) {
    window_ = createChild("window", 1);
    window_->setPosition(kWindowX, kWindowY);
    auto& g = window_->graphics();
    g.beginFill(palette::kWhite);
    g.drawRect(0, 0, kWindowWidth, kWindowHeight);
    g.endFill();

    line_ = &fieldLabel(*this, "txt", 2, {kStartX, 0}, note);
    line_->setMask(window_);
    setOnTick([this] { step(); });
}

void NoticeTicker::step() {
    line_->setX(line_->x() - 1);
    if (line_->x() < -line_->width()) line_->setX(kRestartX);
}

}  // namespace vnl::forms
