#pragma once
// The input panel's minimise and close buttons: 12-pixel round icons that send a shell
// command to the host when released.

#include <QString>

#include "surface/display_object.h"

namespace vnl {

class TitleButton : public surface::DisplayObject {
public:
    enum class Glyph { Minimise, Close };
    static constexpr double kSize = 12;
    static constexpr double kScale = 1.135;

    // `command`: the shell command argument sent on release ("min", "close").
    TitleButton(Glyph glyph, QString command);

private:
    void draw(bool over);

    Glyph glyph_;
    QString command_;
};

}  // namespace vnl
