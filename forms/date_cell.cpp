#include "forms/date_cell.h"

#include "surface/accessible.h"
#include "ui/palette.h"

namespace vnl {

namespace {
constexpr double kFontSize = 12;
// The text field's gutter keeps the glyphs two pixels below its top; this centres a
// line of the font in the cell.
constexpr double kTextRise = 2 + kFontSize / 2;
constexpr double kOverhang = 1;
}  // namespace

dateCell::dateCell(double width, double height) : width_(width), height_(height) {
    // A little wider than the cell, so that a four-digit year fits between the field's
    // gutters; no wider, since the field also takes the pointer and the year cells lie
    // only 2.2 apart.
    txt_ = createTextField("txt", 1, -kOverhang, height / 2 - kTextRise, width + 2 * kOverhang, kFontSize + 6);
    txt_->setKind(surface::TextField::Kind::Static);
    txt_->setFont(QStringLiteral("SimSun"), kFontSize);
    txt_->setAlign(surface::TextField::Align::Center);
    look(1);
    // The picker marks the chosen cell (and the one under the pointer) green.
    setAccessible({.role = surface::Role::Button,
                   .name = [this] { return txt_->text(); },
                   .selected = [this] { return look_ == 2; }});
}

void dateCell::look(int which) {
    if (which == look_) return;
    look_ = which;
    auto& g = graphics();
    g.clear();
    // Look 1 is clear but still the cell's shape, so the pointer finds it.
    g.beginFill(palette::kGreen, which == 2 ? 100 : 0);
    g.drawRect(0, 0, width_, height_);
    g.endFill();
    txt_->setColor(which == 2 ? palette::kWhite : palette::kLabelInk);
}

}  // namespace vnl
