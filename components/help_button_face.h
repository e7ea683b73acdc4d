#pragma once
// The face of a help button: a round green button with a white bold "?" on it. What the
// button does on the pointer (its tip) is its owner's business.

#include <QString>

namespace surface {
class DisplayObject;
}

namespace vnl::components {

struct HelpButtonLook {
    double size = 14;
    // Where the "?" field's box starts above the button's top.
    double markY = -1;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 12;
};

// Draws the face into `button` at its origin, the "?" as its text field "mark" at depth 1.
void drawHelpButtonFace(surface::DisplayObject& button, const HelpButtonLook& look = {});

}  // namespace vnl::components
