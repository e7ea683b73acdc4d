#pragma once
// The round 12-pixel icons shown at 113.5 %: the input panel's minimise and close
// buttons and the close buttons of the pop-ups. The icon is drawn about the object's
// origin, so the position a layout gives is the icon's centre: drawn from its corner,
// the input panel's close button would run past the panel's right edge.

#include <QString>

#include "surface/display_object.h"
#include "ui/palette.h"

namespace vnl {

class TitleButton : public surface::DisplayObject {
public:
    enum class Glyph { Minimise, Close };
    static constexpr double kSize = 12;
    static constexpr double kScale = 1.135;

    // Sends the shell command argument `command` ("min", "close") when released.
    TitleButton(Glyph glyph, QString command);
    // Calls `action` when released; `face` is the icon's colour when the pointer is
    // not over it.
    TitleButton(Glyph glyph, Callback action, surface::Rgb face = palette::kGreen);

private:
    void draw(bool over);

    Glyph glyph_;
    Callback action_;
    surface::Rgb face_;
};

}  // namespace vnl
