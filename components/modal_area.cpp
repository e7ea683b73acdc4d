#include "components/modal_area.h"

#include "components/control_pictures.h"

#include "surface/stage.h"
#include "surface/text_field.h"

namespace vnl {

ModalArea::ModalArea() {
    components::drawHitArea(*this, surface::Stage::kSurfaceWidth, surface::Stage::kSurfaceHeight);
    setOnRollOver([] {});
    setHandCursor(false);

    keys_ = createTextField("keys", 1, 0, 0, 0, 0);
    keys_->setKind(surface::TextField::Kind::Input);
    keys_->setAlpha(0);
    keys_->setCaretShown(false);
    // What is typed meanwhile goes nowhere.
    keys_->setOnChanged([keys = keys_] { keys->setText({}); });
    keys_->setOnFocusOut([this] { keepFocus(); });
    keepFocus();
}

void ModalArea::holdFocusOn(surface::DisplayObject* holder) {
    holder_ = holder;
    keepFocus();
}

void ModalArea::keepFocus() {
    if (!isAlive() || !stage()) return;
    surface::DisplayObject* holder = holder_.get();
    if (!holder || !stage()->setFocusObject(holder)) stage()->setFocus(keys_);
}

}  // namespace vnl
