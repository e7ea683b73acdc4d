#include "ui/panel_boxes.h"

#include "ui/dessin.h"
#include "ui/edged_box.h"
#include "ui/palette.h"

namespace vnl {

PanelHeader::PanelHeader() { drawEdgedBox(*this, kWidth, kHeight, palette::kStripFace); }

PanelFooter::PanelFooter() { drawEdgedBox(*this, kWidth, kHeight, palette::kStripFace); }

void drawLoadingBox(surface::DisplayObject& bkg) {
    Dessin::arrondisPlace(*bkg.createChild("bg", 1), 0, 0, 320, 62, 3, palette::kGreyEdge, 100);
    Dessin::arrondisPlace2(*bkg.createChild("clr", 2), 1, 1, 318, 60, 2, palette::kGreyTop, palette::kGreyBottom);
}

void drawBusyBox(surface::DisplayObject& bkg) {
    Dessin::arrondisPlace(*bkg.createChild("bg", 1), 0, 0, 44, 44, 5, palette::kGreen, 100);
    Dessin::arrondisPlace(*bkg.createChild("clr", 2), 2, 2, 40, 40, 4, palette::kWhite, 100);
}

}  // namespace vnl
