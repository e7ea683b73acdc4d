#include "components/help_tip.h"

#include "surface/accessible.h"
#include "surface/stage.h"
#include "surface/text_field.h"
#include "ui/dessin.h"

namespace vnl {

namespace {
constexpr surface::Rgb kEdge = 0x91AF47;
constexpr surface::Rgb kFace = 0xECF5D6;
}  // namespace

Help::Help(double x, double y, const QString& str, surface::DisplayObject& container, const QString& direct)
    : contianer_mc_(&container), string_(str) {
    surface::DisplayObject* tip = container.createChild("tip", container.nextHighestDepth());
    tip_ = tip;
    tip->setAccessible({.role = surface::Role::ToolTip, .name = [str] { return str; }});
    const int d = tip->nextHighestDepth();
    const surface::TextField& txt = initTxt(d);
    const QSizeF box(txt.textWidth() + 10, txt.textHeight() + 8);
    createBg(d, box);
    // Placed by its box, not by the text field, whose box stays 150 wide however
    // short the text: a "left" tip must end exactly at (x, y).
    if (direct == kLeft)
        tip->setPosition(x - box.width(), y - box.height());
    else
        tip->setPosition(x + kOffset, y + kOffset);
    // Escape puts the tip away before the pointer leaves.
    if (surface::Stage* s = tip->stage())
        s->addKeyListener(
            [tip](int key, int, const QString&) {
                if (key != Qt::Key_Escape) return false;
                tip->remove();
                return true;
            },
            tip);
}

surface::TextField& Help::initTxt(int d) {
    surface::TextField* txt = tip_->createTextField("txt", d + 2, 3, 2, kTextWidth, 100);
    txt->setMultiline(true);
    txt->setWordWrap(true);
    txt->setAutoSize(surface::TextField::AutoSize::Left);
    // A tip opened under the pointer (over a large icon) must not take it: its control
    // would roll out and remove it, and roll over and make it again.
    txt->setSelectable(false);
    txt->setText(string_);
    return *txt;
}

void Help::createBg(int d, QSizeF box) {
    Dessin::arrondisPlace(*tip_->createChild("bg", d), 0, 0, box.width(), box.height(), 3, kEdge, 100);
    Dessin::arrondisPlace(*tip_->createChild("clr", d + 1), 0.5, 0.5, box.width() - 1, box.height() - 1, 2, kFace, 100);
}

void Help::destory() {
    if (surface::DisplayObject* tip = tip_.get()) tip->remove();
    tip_.reset();
}

}  // namespace vnl
