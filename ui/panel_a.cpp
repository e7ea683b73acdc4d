#include "ui/panel_a.h"

#include "ui/dessin.h"

#include "surface/stage.h"

#include <QString>

namespace vnl {

namespace {
void sendShell(surface::DisplayObject& from, const char* arg)
{
    if (surface::Stage* s = from.stage()) s->shellCommand(QStringLiteral("ffish_run"), QString::fromLatin1(arg));
}
}  // namespace

void makeDragHandle(surface::DisplayObject& handle)
{
    handle.setHandCursor(false);
    handle.setOnPress([&handle] { sendShell(handle, "startDrag"); });
    handle.setOnRelease([&handle] { sendShell(handle, "stopDrag"); });
    handle.setOnReleaseOutside([&handle] { sendShell(handle, "stopDrag"); });
}

panelA::panelA() { init(); }

void panelA::init() { setBg(); }

void panelA::setBg()
{
    auto* bg = createChild("bg", kPanelBgDepth);
    auto* edge = bg->createChild("_bg", 10);
    Dessin::arrondisPlace(*edge, 0, 0, kWidth, kHeight, 3, 0x88BB00, 100);
    auto* face = bg->createChild("_clr", 15);
    Dessin::arrondisPlace(*face, 1, 1, kWidth - 2, kHeight - 2, 2, 0xCACACA, 100);
    makeDragHandle(*edge);
}

}  // namespace vnl
