#include "components/title_button.h"

#include "surface/accessible.h"
#include "ui/dessin.h"
#include "ui/shell_command.h"

namespace vnl {

TitleButton::TitleButton(Glyph glyph, QString command) : TitleButton(glyph, Callback{}) {
    action_ = [this, command = std::move(command)] { sendShellCommand(*this, command); };
}

TitleButton::TitleButton(Glyph glyph, Callback action, surface::Rgb face)
    : glyph_(glyph), action_(std::move(action)), face_(face) {
    setScale(kScale, kScale);
    draw(false);
    setAccessible({.role = surface::Role::Button,
                   .name = [glyph] { return glyph == Glyph::Minimise ? QStringLiteral("最小化") : QStringLiteral("关闭"); }});
    setOnRollOver([this] { draw(true); });
    setOnRollOut([this] { draw(false); });
    setOnDragOut([this] { draw(false); });
    setOnRelease([this] {
        draw(false);
        // The action may close the pop-up this button sits in: nothing of it is used after.
        Callback action = action_;
        if (action) action();
    });
}

void TitleButton::draw(bool over) {
    auto& g = graphics();
    g.clear();
    // A round face: a rounded square whose radius is half its side, centred on the origin.
    const double r = kSize / 2;
    Dessin::arrondisPlace(g, -r, -r, kSize, kSize, r, over ? palette::kHover : face_, 100);
    g.beginFill(palette::kWhite);
    if (glyph_ == Glyph::Minimise) {
        g.drawRect(-3, 0.5, 6, 1.5);
    } else {
        // Two crossing bars, each a thin rotated rectangle.
        const double d = 3, w = 0.8;
        g.moveTo(-d - w, -d + w);
        g.lineTo(-d + w, -d - w);
        g.lineTo(d + w, d - w);
        g.lineTo(d - w, d + w);
        g.lineTo(-d - w, -d + w);
        g.endFill();
        g.beginFill(palette::kWhite);
        g.moveTo(d - w, -d - w);
        g.lineTo(d + w, -d + w);
        g.lineTo(-d + w, d + w);
        g.lineTo(-d - w, d - w);
        g.lineTo(d - w, -d - w);
    }
    g.endFill();
}

}  // namespace vnl
