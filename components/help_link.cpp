#include "components/help_link.h"

#include "components/message_window.h"
#include "surface/stage.h"

namespace vnl {

void HelpLink::attach(surface::TextField& field, QString homePage) {
    field.setKind(surface::TextField::Kind::Dynamic);
    field.setSelectable(false);
    field.setFont(QStringLiteral("Arial"), 12);
    field.setColor(0x7A7D76);
    field.setAutoSize(surface::TextField::AutoSize::Left);
    field.setText(kText);
    surface::TextField* f = &field;
    field.setOnRollOver([f] { f->setUnderline(true); });
    field.setOnRollOut([f] { f->setUnderline(false); });
    field.setOnDragOut([f] { f->setUnderline(false); });
    field.setOnReleaseOutside([f] { f->setUnderline(false); });
    field.setOnRelease([f, homePage = std::move(homePage)] {
        surface::Stage* s = f->stage();
        if (!s) return;
        // The answer may come after the link is gone (the host tells when the opener it
        // started gives up); the stage runs it only while it lives itself.
        s->openUrl(homePage, QStringLiteral("_blank"),
                   [s] { components::window::show(*s, kCannotOpen); });
    });
}

}  // namespace vnl
