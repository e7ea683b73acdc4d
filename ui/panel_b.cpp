#include "ui/panel_b.h"

#include "ui/dessin.h"
#include "ui/edged_box.h"

namespace vnl {

panelB::panelB() {
    // It slides to half-pixel places; its outlines stay sharp there.
    setSnapsToDevicePixels(true);
    init();
}

void panelB::init() {
    setBg();
    clipWithParentMask();
}

bool panelB::clipWithParentMask() {
    if (mask()) return true;
    surface::DisplayObject* p = parent();
    if (!p) return false;
    surface::DisplayObject* m = p->child(kMaskName);
    if (!m || m == this) return false;
    setMask(m);
    return true;
}

void panelB::onLoad() {
    clipWithParentMask();
    surface::DisplayObject::onLoad();
}

void panelB::setBg() {
    auto* bg = createChild("bg", kPanelBgDepth);
    auto& edge = drawEdgedBox(*bg, kWidth, kHeight, palette::kWhite);
    auto* fieldEdge = bg->createChild("_bg1", 20);
    Dessin::arrondisPlace(*fieldEdge, kInset, kInset, kWidth - 2 * kInset, kHeight - 2 * kInset, 3, 0xA2A3A3, 100);
    auto* field = bg->createChild("_clr1", 25);
    Dessin::arrondisPlace(*field, kInset + 1, kInset + 1, kWidth - 2 * kInset - 2, kHeight - 2 * kInset - 2, 2,
                          0xDEDEDE, 100);
    makeDragHandle(edge);
}

}  // namespace vnl
