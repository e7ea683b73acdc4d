#include "forms/mode_option.h"

#include <algorithm>

#include "components/control_pictures.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::forms {

namespace {
constexpr surface::Rgb kMarkEdge = 0xA1A3A3;
constexpr double kDot = 5;
}  // namespace

ModeOption::ModeOption(const QString& label) {
    mark_ = createChild("mark", 1);
    mark_->setPosition(kMarkX, kMarkY);

    label_ = createTextField("label", 2, kLabelX, kLabelY, 0, 0);
    label_->setKind(surface::TextField::Kind::Static);
    label_->setFont(QStringLiteral("SimSun"), 12);
    label_->setColor(kLabelColor);
    label_->setAutoSize(surface::TextField::AutoSize::Left);
    label_->setText(label);

    // From the mark's left edge to the label's right one, as high as the label.
    hit_ = createChild("hit", 3);
    const double top = std::min(kMarkY, kLabelY);
    hit_->setPosition(kMarkX, top);
    components::drawHitArea(*hit_, kLabelX + label_->fieldWidth() - kMarkX,
                            std::max(kMarkY + kMarkSize, kLabelY + label_->fieldHeight()) - top);
    setSelected(false);
}

void ModeOption::setSelected(bool selected) {
    selected_ = selected;
    auto& g = mark_->graphics();
    g.clear();
    const double r = kMarkSize / 2;
    Dessin::arrondisPlace(g, 0, 0, kMarkSize, kMarkSize, r, kMarkEdge, 100);
    Dessin::arrondisPlace(g, 1, 1, kMarkSize - 2, kMarkSize - 2, r - 1, palette::kWhite, 100);
    if (selected) Dessin::arrondisPlace(g, r - kDot / 2, r - kDot / 2, kDot, kDot, kDot / 2, palette::kGreen, 100);
}

void ModeOption::setOnClick(Callback onClick) {
    hit_->clearPointerHandlers();
    if (onClick) hit_->setOnRelease(std::move(onClick));
}

}  // namespace vnl::forms
