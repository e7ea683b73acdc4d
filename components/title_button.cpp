#include "components/title_button.h"

#include "ui/dessin.h"
#include "ui/palette.h"
#include "ui/shell_command.h"

namespace vnl {

TitleButton::TitleButton(Glyph glyph, QString command) : glyph_(glyph), command_(std::move(command)) {
    setScale(kScale, kScale);
    draw(false);
    setOnRollOver([this] { draw(true); });
    setOnRollOut([this] { draw(false); });
    setOnDragOut([this] { draw(false); });
    setOnRelease([this] {
        draw(false);
        sendShellCommand(*this, command_);
    });
}

void TitleButton::draw(bool over) {
    auto& g = graphics();
    g.clear();
    // A round face: a rounded square whose radius is half its side.
    Dessin::arrondisPlace(g, 0, 0, kSize, kSize, kSize / 2, over ? palette::kHover : palette::kGreen, 100);
    const double c = kSize / 2;
    g.beginFill(palette::kWhite);
    if (glyph_ == Glyph::Minimise) {
        g.drawRect(c - 3, c + 0.5, 6, 1.5);
    } else {
        // Two crossing bars, each a thin rotated rectangle.
        const double d = 3, w = 0.8;
        g.moveTo(c - d - w, c - d + w);
        g.lineTo(c - d + w, c - d - w);
        g.lineTo(c + d + w, c + d - w);
        g.lineTo(c + d - w, c + d + w);
        g.lineTo(c - d - w, c - d + w);
        g.endFill();
        g.beginFill(palette::kWhite);
        g.moveTo(c + d - w, c - d - w);
        g.lineTo(c + d + w, c - d + w);
        g.lineTo(c - d + w, c + d + w);
        g.lineTo(c - d - w, c + d - w);
        g.lineTo(c + d - w, c - d - w);
    }
    g.endFill();
}

}  // namespace vnl
