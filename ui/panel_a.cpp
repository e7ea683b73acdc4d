#include "ui/panel_a.h"

#include "ui/edged_box.h"
#include "ui/shell_command.h"

#include <QString>

namespace vnl {

void makeDragHandle(surface::DisplayObject& handle) {
    handle.setHandCursor(false);
    handle.setOnPress([&handle] { sendShellCommand(handle, QStringLiteral("startDrag")); });
    handle.setOnRelease([&handle] { sendShellCommand(handle, QStringLiteral("stopDrag")); });
    handle.setOnReleaseOutside([&handle] { sendShellCommand(handle, QStringLiteral("stopDrag")); });
}

panelA::panelA() {
    // It slides to half-pixel places; its outlines stay sharp there.
    setSnapsToDevicePixels(true);
    init();
}

void panelA::init() { setBg(); }

void panelA::setBg() {
    auto* bg = createChild("bg", kPanelBgDepth);
    makeDragHandle(drawEdgedBox(*bg, kWidth, kHeight, palette::kInputFace));
}

}  // namespace vnl
