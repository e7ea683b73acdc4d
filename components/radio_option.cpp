#include "components/radio_option.h"

#include <algorithm>

#include "components/control_pictures.h"
#include "surface/accessible.h"
#include "surface/stage.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr surface::Rgb kMarkEdge = 0xA1A3A3;
constexpr double kDot = 5;
constexpr double kLabelBoxHeight = 18;
}  // namespace

RadioOption::RadioOption(const QString& label, Layout layout) {
    mark_ = createChild("mark", 1);
    mark_->setPosition(layout.mark.x(), layout.mark.y());

    label_ = createTextField("label", 2, layout.label.x(), layout.label.y(), 10, kLabelBoxHeight);
    label_->setKind(surface::TextField::Kind::Static);
    label_->setFont(QStringLiteral("SimSun"), 12);
    label_->setColor(palette::kLabelInk);
    label_->setAutoSize(surface::TextField::AutoSize::Left);
    label_->setText(label);

    // The click area spans the mark and the label, so a click on either chooses.
    hit_ = createChild("hit", 3);
    const double top = std::min(layout.mark.y(), layout.label.y());
    const double bottom = layout.hitHeight
                              ? top + *layout.hitHeight
                              : std::max(layout.mark.y() + kMarkSize, layout.label.y() + label_->fieldHeight());
    hit_->setPosition(layout.mark.x(), top);
    drawHitArea(*hit_, layout.label.x() + label_->fieldWidth() - layout.mark.x(), bottom - top);
    setState(kNotSelected);
    setAccessible({.role = surface::Role::RadioButton,
                   .name = [this] { return label_->text(); },
                   .checked = [this] { return selected(); },
                   .press = [this] {
                       if (clickable()) stage()->activate(hit_);
                   }});
}

void RadioOption::setState(int state) {
    if (state == state_) return;
    state_ = state;
    surface::Graphics& g = mark_->graphics();
    g.clear();
    const double r = kMarkSize / 2;
    Dessin::arrondisPlace(g, 0, 0, kMarkSize, kMarkSize, r, kMarkEdge, 100);
    Dessin::arrondisPlace(g, 1, 1, kMarkSize - 2, kMarkSize - 2, r - 1, palette::kWhite, 100);
    if (state == kSelected)
        Dessin::arrondisPlace(g, r - kDot / 2, r - kDot / 2, kDot, kDot, kDot / 2, palette::kGreen, 100);
    if (onStateChanged_) {
        const Callback changed = onStateChanged_;
        changed();
    }
}

void RadioOption::setOnClick(Callback action) {
    hit_->clearPointerHandlers();
    action_ = std::move(action);
    if (action_) hit_->setOnRelease([this] { click(); });
}

bool RadioOption::click() {
    if (!action_) return false;
    // The action may rebuild the form around the option, or the option itself.
    const Callback action = action_;
    auto self = weak<RadioOption>();
    action();
    if (RadioOption* o = self.get(); o && o->focusable() && o->stage()) o->stage()->setFocusObject(o);
    return true;
}

}  // namespace vnl::components
