#include "components/small_button.h"

#include "components/button_face.h"
#include "components/control_pictures.h"
#include "components/focus_ring.h"
#include "surface/accessible.h"
#include "surface/text_field.h"
#include "ui/palette.h"

namespace vnl {

namespace {
constexpr int kFaceDepth = 1, kLabelDepth = 2, kHitDepth = 3;
constexpr double kDisabledAlpha = 45;
}  // namespace

SmallButton::SmallButton(const QString& label, double width) : width_(width) {
    face_ = createChild<PeriodButtonFace>("face", kFaceDepth, false, width);
    label_ = createTextField("label", kLabelDepth, 0, -1, width - 3, 18);
    label_->setKind(surface::TextField::Kind::Static);
    label_->setColor(palette::kWhite);
    label_->setAlign(surface::TextField::Align::Center);
    label_->setText(label);
    auto* hit = createChild("hit", kHitDepth);
    hit->setPosition(PeriodButtonFace::kOffsetX, PeriodButtonFace::kOffsetY);
    components::drawHitArea(*hit, width, kHeight);

    setAccessible({.role = surface::Role::Button,
                   .name = [this] { return name_.isEmpty() ? label_->text() : name_; },
                   .press = [this] { press(); }});
    setOnRollOver([this] { setOver(true); });
    setOnRollOut([this] { setOver(false); });
    setOnDragOver([this] { setOver(true); });
    setOnDragOut([this] { setOver(false); });
    setOnReleaseOutside([this] { setOver(false); });
    components::focusOnPress(*this, *this, [this] { setOver(true); });
    setOnRelease([this] { press(); });
    components::addFocusRing(*this,
                             QRectF(PeriodButtonFace::kOffsetX, PeriodButtonFace::kOffsetY, width, kHeight),
                             tabIndex_, {}, components::RingStyle::DottedInside);
    setOnKey([this](int key, int modifiers, const QString&) {
        if (modifiers != 0 || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
        press();
        return true;
    });
}

const QString& SmallButton::label() const { return label_->text(); }

void SmallButton::tabInx(int index) {
    tabIndex_ = index;
    setFocusable(enabled(), index);
}

void SmallButton::setEnabled(bool on) {
    DisplayObject::setEnabled(on);
    setAlpha(on ? 100 : kDisabledAlpha);
    setFocusable(on, tabIndex_);
    if (!on) setOver(false);
}

void SmallButton::press() {
    if (enabled() && action_) action_();
}

void SmallButton::setOver(bool over) {
    if (face_->over() != over) face_->setOver(over);
}

}  // namespace vnl
