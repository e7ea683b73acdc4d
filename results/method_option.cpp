#include "results/method_option.h"

#include "components/control_pictures.h"
#include "results/result_text.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::results {

namespace {
constexpr surface::Rgb kMarkEdge = 0xA1A3A3;
constexpr double kDot = 5;
}  // namespace

MethodOption::MethodOption(const QString& label) {
    img_ = createChild("img", 1);
    img_->setPosition(kMarkX, kMarkY);
    label_ = &addLabel(*this, "label", 2, kLabelX, kLabelY, label);
    // Mark and label both take the click, whatever the label's width.
    surface::DisplayObject& hit = *createChild("hit", 3);
    hit.setPosition(kMarkX, kLabelY);
    components::drawHitArea(hit, label_->x() + label_->fieldWidth() - kMarkX, kRowHeight);
    setState(kNotSelected);
}

void MethodOption::setState(int state) {
    if (state == state_) return;
    state_ = state;
    surface::Graphics& g = img_->graphics();
    g.clear();
    Dessin::arrondisPlace(g, 0, 0, kMarkSize, kMarkSize, kMarkSize / 2, kMarkEdge, 100);
    Dessin::arrondisPlace(g, 1, 1, kMarkSize - 2, kMarkSize - 2, (kMarkSize - 2) / 2, palette::kWhite, 100);
    if (state == kSelected) {
        const double at = (kMarkSize - kDot) / 2;
        Dessin::arrondisPlace(g, at, at, kDot, kDot, kDot / 2, palette::kGreen, 100);
    }
}

void MethodOption::setOnClick(Callback cb) {
    clearPointerHandlers();
    setHandCursor(static_cast<bool>(cb));
    if (cb) setOnRelease(std::move(cb));
}

}  // namespace vnl::results
