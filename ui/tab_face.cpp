#include "ui/tab_face.h"

#include "ui/dessin.h"

namespace vnl {

void drawTabFace(surface::DisplayObject& container, double W, bool selected, double edgeHeight) {
    auto* bg = container.createChild("bg", 1);
    auto* clr = container.createChild("clr", 2);
    if (selected) {
        Dessin::arrondisPlace(*bg, 0, 0, W, kTabHeight, 3, 0xA0C832, 100);
        Dessin::arrondisPlace2(*clr, 1, 1, W - 2, kTabHeight - 2, 2, 0xFFFFFF, 0xFFFEFC);
    } else {
        Dessin::arrondisPlace(*bg, 0, 0, W, edgeHeight, 3, 0xA1A3A3, 100);
        Dessin::arrondisPlace2(*clr, 1, 1, W - 2, kTabHeight - 2, 2, 0xF6F6F6, 0xEBEBEB);
    }
}

}  // namespace vnl
