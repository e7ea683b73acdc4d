#include "forms/tip_button.h"

#include "components/help_button_face.h"
#include "surface/accessible.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::forms {

namespace {

// A little green-edged table: a header strip and two rules.
void drawRateTable(TipButton& button) {
    const double w = TipButton::kRateWidth, h = TipButton::kRateHeight;
    Dessin::arrondisPlace(button, 0, 0, w, h, 2, palette::kGreen, 100);
    Dessin::arrondisPlace(button, 1, 4, w - 2, h - 5, 1, palette::kWhite, 100);
    for (double y : {7.0, 10.0}) Dessin::arrondisPlace(button, 3, y, w - 6, 1, 0, palette::kGreen, 100);
}

}  // namespace

TipButton::TipButton(Look look, QString tip, QPointF offset) : tip_(std::move(tip)), offset_(offset) {
    if (look == Look::Help)
        components::drawHelpButtonFace(*this);
    else
        drawRateTable(*this);
    const bool help = look == Look::Help;
    setAccessible({.role = surface::Role::Button,
                   .name = [help] { return help ? QStringLiteral("帮助") : QStringLiteral("利率表"); },
                   .description = [this] { return tip_; },
                   // Without a pointer to rest on it, a press shows what resting there would.
                   .press = help ? std::function<void()>([this] { showTip(); }) : std::function<void()>()});
    setOnRollOver([this] { showTip(); });
    setOnRollOut([this] { hideTip(); });
    // A press keeps the pointer on the button but ends roll-overs until it is let go;
    // the tip of a button pressed and dragged off must still go.
    setOnDragOut([this] { hideTip(); });
}

void TipButton::showTip() {
    hideTip();
    if (surface::DisplayObject* form = parent()) help_.emplace(x() + offset_.x(), y() + offset_.y(), tip_, *form);
}

void TipButton::hideTip() {
    if (help_) help_->destory();
    help_.reset();
}

}  // namespace vnl::forms
