#include "ui/edged_box.h"

#include "surface/display_object.h"
#include "ui/dessin.h"

namespace vnl {

surface::DisplayObject& drawEdgedBox(surface::DisplayObject& into, double width, double height, surface::Rgb face,
                                     surface::Rgb edge) {
    auto* edgeLayer = into.createChild("_bg", 10);
    Dessin::arrondisPlace(*edgeLayer, 0, 0, width, height, 3, edge, 100);
    Dessin::arrondisPlace(*into.createChild("_clr", 15), 1, 1, width - 2, height - 2, 2, face, 100);
    return *edgeLayer;
}

}  // namespace vnl
