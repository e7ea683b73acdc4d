#pragma once
// The commercial form's notice: one line with the rate feed's note that moves one unit
// to the left every frame, seen through a 238 x 30 window. Once it has run out to the
// left it comes back from the window's right edge.

#include <QString>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::forms {

class NoticeTicker : public surface::DisplayObject {
public:
    // In the ticker's coordinates: where the line starts and where it starts again, and
    // the window it is seen through.
    static constexpr double kStartX = 2;
    static constexpr double kRestartX = 235;
    static constexpr double kWindowX = -4, kWindowY = -7, kWindowWidth = 238, kWindowHeight = 30;

    // Runs `note` (not empty: without a note there is no ticker).
    explicit NoticeTicker(const QString& note);

    surface::TextField* line() const { return line_; }
    surface::DisplayObject* window() const { return window_; }

private:
    void step();

    surface::DisplayObject* window_;
    surface::TextField* line_;
};

}  // namespace vnl::forms
