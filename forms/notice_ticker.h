#pragma once
// The commercial form's notice: one line with the rate feed's note that moves one unit
// to the left every frame, seen through a 238 x 30 window. Once it has run out to the
// left it comes back from the window's right edge.
//
// The line is set in short pieces side by side, and only the pieces in the window are
// shown: a frame costs what the window shows, however long the note is.

#include <QString>

#include <vector>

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
    // Characters per piece: a piece is narrower than the window, so at most a few show.
    static constexpr int kPieceLength = 12;

    // Runs `note` (not empty: without a note there is no ticker).
    explicit NoticeTicker(const QString& note);

    // The line: the pieces, side by side, under the window's mask.
    surface::DisplayObject* line() const { return line_; }
    const QString& text() const { return note_; }
    // The width the whole line takes, as one field would.
    double lineWidth() const { return width_; }
    surface::DisplayObject* window() const { return window_; }
    // How many pieces are shown now.
    int piecesShown() const { return static_cast<int>(shownTo_ - shownFrom_); }

private:
    void step();
    // Shows the pieces that reach the window and hides the others.
    void showInSight();

    QString note_;
    surface::DisplayObject* window_;
    surface::DisplayObject* line_;
    std::vector<surface::TextField*> pieces_;
    std::size_t shownFrom_ = 0, shownTo_ = 0;
    double width_ = 0;
};

}  // namespace vnl::forms
