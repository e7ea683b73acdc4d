#include "ui/panel_a.h"

#include "ui/dessin.h"
#include "ui/shell_command.h"

#include <QString>

namespace vnl {

void makeDragHandle(surface::DisplayObject& handle) {
    handle.setHandCursor(false);
    handle.setOnPress([&handle] { sendShellCommand(handle, QStringLiteral("startDrag")); });
    handle.setOnRelease([&handle] { sendShellCommand(handle, QStringLiteral("stopDrag")); });
    handle.setOnReleaseOutside([&handle] { sendShellCommand(handle, QStringLiteral("stopDrag")); });
}

panelA::panelA() { init(); }

void panelA::init() { setBg(); }

void panelA::setBg() {
    auto* bg = createChild("bg", kPanelBgDepth);
    auto* edge = bg->createChild("_bg", 10);
    Dessin::arrondisPlace(*edge, 0, 0, kWidth, kHeight, 3, 0x88BB00, 100);
    auto* face = bg->createChild("_clr", 15);
    Dessin::arrondisPlace(*face, 1, 1, kWidth - 2, kHeight - 2, 2, 0xCACACA, 100);
    makeDragHandle(*edge);
}

}  // namespace vnl
