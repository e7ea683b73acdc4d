#include "ui/tab_face.h"

#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl {

void drawTabFace(surface::DisplayObject& container, double W, bool selected, double edgeHeight) {
    auto* bg = container.createChild("bg", 1);
    auto* clr = container.createChild("clr", 2);
    if (selected) {
        Dessin::arrondisPlace(*bg, 0, 0, W, kTabHeight, 3, 0xA0C832, 100);
        Dessin::arrondisPlace2(*clr, 1, 1, W - 2, kTabHeight - 2, 2, palette::kWhite, 0xFFFEFC);
    } else {
        Dessin::arrondisPlace(*bg, 0, 0, W, edgeHeight, 3, palette::kGreyEdge, 100);
        Dessin::arrondisPlace2(*clr, 1, 1, W - 2, kTabHeight - 2, 2, palette::kGreyTop, palette::kGreyBottom);
    }
}

}  // namespace vnl
