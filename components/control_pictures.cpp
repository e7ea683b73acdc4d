#include "components/control_pictures.h"

#include "surface/display_object.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr surface::Rgb kBevelDark = 0x9C9C9C;
constexpr surface::Rgb kBevelLight = 0xD4D4D4;
constexpr surface::Rgb kGlow = 0xB5D45F;
constexpr surface::Rgb kArrowFace = 0xF4F4F4;
constexpr surface::Rgb kArrowEdge = 0xC8C8C8;
constexpr surface::Rgb kArrowEdgeOver = 0xBFD87A;
}  // namespace

void drawFieldBox(surface::DisplayObject& into, double x, double y, double width, double height) {
    auto& g = into.graphics();
    g.clear();
    // Dark over the whole box, light from one pixel in, white from one more on the top
    // and left: a bevel that reads as a sunken field.
    Dessin::arrondisPlace(g, x, y, width, height, 0, kBevelDark, 100);
    Dessin::arrondisPlace(g, x + 1, y + 1, width - 1, height - 1, 0, kBevelLight, 100);
    Dessin::arrondisPlace(g, x + 1, y + 1, width - 2, height - 2, 0, palette::kWhite, 100);
}

void drawFocusGlow(surface::DisplayObject& into, double x, double y) {
    auto& g = into.graphics();
    g.clear();
    Dessin::arrondisPlace(g, x, y, kGlowWidth, kGlowHeight, 5, kGlow, 45);
    Dessin::arrondisPlace(g, x + 1.5, y + 1.5, kGlowWidth - 3, kGlowHeight - 3, 4, kGlow, 60);
}

void drawHitArea(surface::DisplayObject& into, double width, double height) {
    auto& g = into.graphics();
    g.clear();
    g.beginFill(palette::kWhite, 0);
    g.drawRect(0, 0, width, height);
    g.endFill();
}

void drawArrowButton(surface::DisplayObject& into, Arrow arrow, bool over) {
    auto& g = into.graphics();
    g.clear();
    Dessin::arrondisPlace(g, 0, 0, kArrowWidth, kArrowHeight, 2, over ? kArrowEdgeOver : kArrowEdge, 100);
    Dessin::arrondisPlace(g, 1, 1, kArrowWidth - 2, kArrowHeight - 2, 1, kArrowFace, 100);
    g.beginFill(over ? palette::kGreen : palette::kInk);
    // A triangle 6 wide and 3.5 high in the middle of the button.
    const double base = arrow == Arrow::Down ? 4.25 : 7.75, tip = arrow == Arrow::Down ? 7.75 : 4.25;
    g.moveTo(3.5, base);
    g.lineTo(9.5, base);
    g.lineTo(6.5, tip);
    g.lineTo(3.5, base);
    g.endFill();
}

}  // namespace vnl::components
