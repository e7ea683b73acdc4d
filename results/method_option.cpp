#include "results/method_option.h"

#include "surface/text_field.h"
#include "ui/palette.h"

namespace vnl::results {

namespace {
constexpr double kMarkX = -52, kMarkRadius = 6, kDotRadius = 3;
constexpr double kLabelX = -44, kLabelY = -9, kLabelWidth = 54;
constexpr surface::Rgb kMarkEdge = 0x999999;
constexpr surface::Rgb kText = 0x5C5C5C;

void disc(surface::Graphics& g, double r, surface::Rgb color) {
    // A circle from eight quadratic arcs, as the surface knows no other curve.
    constexpr double k = 0.4142135623730951;  // tan(22.5 degrees)
    const double c = r / 1.4142135623730951;
    g.beginFill(color, 100);
    g.moveTo(kMarkX + r, 0);
    g.curveTo(kMarkX + r, r * k, kMarkX + c, c);
    g.curveTo(kMarkX + r * k, r, kMarkX, r);
    g.curveTo(kMarkX - r * k, r, kMarkX - c, c);
    g.curveTo(kMarkX - r, r * k, kMarkX - r, 0);
    g.curveTo(kMarkX - r, -r * k, kMarkX - c, -c);
    g.curveTo(kMarkX - r * k, -r, kMarkX, -r);
    g.curveTo(kMarkX + r * k, -r, kMarkX + c, -c);
    g.curveTo(kMarkX + r, -r * k, kMarkX + r, 0);
    g.endFill();
}
}  // namespace

MethodOption::MethodOption(const QString& label) {
    img_ = createChild("img", 1);
    label_ = createTextField("label", 2, kLabelX, kLabelY, kLabelWidth, 18);
    label_->setKind(surface::TextField::Kind::Static);
    label_->setColor(kText);
    label_->setText(label);
    drawMark();
}

void MethodOption::select(bool selected, std::function<void()> choose) {
    selected_ = selected;
    drawMark();
    if (selected || !choose) {
        clearPointerHandlers();
        return;
    }
    setOnRelease(std::move(choose));
}

void MethodOption::drawMark() {
    surface::Graphics& g = img_->graphics();
    g.clear();
    disc(g, kMarkRadius, kMarkEdge);
    disc(g, kMarkRadius - 1, palette::kWhite);
    if (selected_) disc(g, kDotRadius, palette::kGreen);
}

}  // namespace vnl::results
