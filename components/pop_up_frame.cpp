#include "components/pop_up_frame.h"

#include "surface/display_object.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr double kInset = 0.5, kRadius = 3;
}

void drawPopUpBody(surface::DisplayObject& body, double width, double height) {
    auto& g = body.graphics();
    g.clear();
    Dessin::arrondisPlace(g, kInset, kInset, width, height, kRadius, palette::kGreen, 100);
    Dessin::arrondisPlace(g, kInset + 1, kInset + 1, width - 2, height - 2, kRadius - 1, palette::kWhite, 100);
}

void drawPopUpTitle(surface::DisplayObject& title, double width) {
    auto& g = title.graphics();
    g.clear();
    Dessin::arrondisPlace(g, 0, 0, width + 1, kPopUpTitleHeight, kRadius, palette::kGreen, 100);
    Dessin::arrondisPlace(g, 1, 1, width - 1, kPopUpTitleHeight - 2, kRadius - 1, kPopUpTitleFace, 100);
}

surface::TextField* popUpText(surface::DisplayObject& popUp, std::string name, int depth, double x, double y,
                              double width, surface::Rgb colour) {
    auto* t = popUp.createTextField(std::move(name), depth, x, y, width, 18);
    t->setKind(surface::TextField::Kind::Static);
    t->setFont(QStringLiteral("SimSun"), 12);
    t->setColor(colour);
    return t;
}

}  // namespace vnl::components
