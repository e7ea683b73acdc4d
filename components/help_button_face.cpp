#include "components/help_button_face.h"

#include "surface/display_object.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

void drawHelpButtonFace(surface::DisplayObject& button, const HelpButtonLook& look) {
    const double s = look.size;
    Dessin::arrondisPlace(button, 0, 0, s, s, s / 2, palette::kGreen, 100);
    surface::TextField& mark = *button.createTextField("mark", 1, 0, look.markY, s, s + 2);
    mark.setKind(surface::TextField::Kind::Static);
    mark.setFont(look.fontFamily, look.fontSize);
    mark.setColor(palette::kWhite);
    mark.setBold(true);
    mark.setAlign(surface::TextField::Align::Center);
    mark.setText(QStringLiteral("?"));
}

}  // namespace vnl::components
