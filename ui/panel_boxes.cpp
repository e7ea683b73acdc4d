#include "ui/panel_boxes.h"

#include "ui/dessin.h"

namespace vnl {

namespace {
// Green-edged box in the input panel's colours, layers `_bg` [10] and `_clr` [15].
void drawStrip(surface::DisplayObject& box, double width, double height) {
    Dessin::arrondisPlace(*box.createChild("_bg", 10), 0, 0, width, height, 3, 0x88BB00, 100);
    Dessin::arrondisPlace(*box.createChild("_clr", 15), 1, 1, width - 2, height - 2, 2, 0xECF2DF, 100);
}
}  // namespace

PanelHeader::PanelHeader() { drawStrip(*this, kWidth, kHeight); }

PanelFooter::PanelFooter() { drawStrip(*this, kWidth, kHeight); }

void drawLoadingBox(surface::DisplayObject& bkg) {
    Dessin::arrondisPlace(*bkg.createChild("bg", 1), 0, 0, 320, 62, 3, 0xA1A3A3, 100);
    Dessin::arrondisPlace2(*bkg.createChild("clr", 2), 1, 1, 318, 60, 2, 0xF6F6F6, 0xEBEBEB);
}

void drawBusyBox(surface::DisplayObject& bkg) {
    Dessin::arrondisPlace(*bkg.createChild("bg", 1), 0, 0, 44, 44, 5, 0x88BB00, 100);
    Dessin::arrondisPlace(*bkg.createChild("clr", 2), 2, 2, 40, 40, 4, 0xFFFFFF, 100);
}

}  // namespace vnl
