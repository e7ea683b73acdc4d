#include "results/result_text.h"

#include <cmath>

#include "components/help_button_face.h"
#include "surface/display_object.h"
#include "surface/text_field.h"
#include "ui/dessin.h"

namespace vnl::results {

namespace {
constexpr double kFigureStartWidth = 120;
constexpr double kDotPitch = 3;
}  // namespace

surface::DisplayObject& drawPanelBackground(surface::DisplayObject& panel, int depth, double width, double height) {
    surface::DisplayObject& container = *panel.createChild("container", depth);
    Dessin::arrondisPlace(container, 0, 0, width, height, 3, palette::kRule, 100);
    Dessin::arrondisPlace(container, 0.5, 0.5, width - 1, height - 1, 3, palette::kWhite, 100);
    return container;
}

surface::TextField& addLabel(surface::DisplayObject& panel, const char* name, int depth, double x, double y,
                             const QString& text, surface::Rgb color) {
    surface::TextField& field = *panel.createTextField(name, depth, x, y, 100, kRowHeight);
    field.setKind(surface::TextField::Kind::Static);
    field.setColor(color);
    field.setAutoSize(surface::TextField::AutoSize::Left);
    field.setText(text);
    return field;
}

surface::TextField& addFigure(surface::DisplayObject& panel, const char* name, int depth, double right, double y,
                              const QString& text) {
    surface::TextField& field =
        *panel.createTextField(name, depth, right - kFigureStartWidth, y, kFigureStartWidth, kRowHeight);
    field.setSelectable(false);
    field.setColor(kFigureOrange);
    field.setAlign(surface::TextField::Align::Right);
    field.setAutoSize(surface::TextField::AutoSize::Right);
    field.setText(text);
    return field;
}

surface::DisplayObject& addHelpButton(surface::DisplayObject& panel, const char* name, int depth, double x, double y,
                                      const QString& text, std::optional<Help>& tip, const QString& direct) {
    surface::DisplayObject& help = *panel.createChild(name, depth);
    help.setPosition(x, y);
    components::drawHelpButtonFace(help);
    surface::DisplayObject* owner = &panel;
    help.setOnRollOver([owner, x, y, text, direct, &tip] {
        if (tip) tip->destory();
        tip.emplace(x, y, text, *owner, direct);
    });
    help.setOnRollOut([&tip] {
        if (tip) tip->destory();
        tip.reset();
    });
    return help;
}

void drawDottedRule(surface::DisplayObject& into, double x0, double x1, double y) {
    // A dot every other pixel reads as a pale solid line, and a dot on a fractional row
    // spreads over two half-tone rows: the dots stand on whole pixels with two free
    // between them, so that the rule shows as dots at every ratio.
    const double row = std::round(y);
    surface::Graphics& g = into.graphics();
    g.beginFill(palette::kRule, 100);
    for (double x = std::round(x0); x < x1; x += kDotPitch) g.drawRect(x, row, 1, 1);
    g.endFill();
}

}  // namespace vnl::results
