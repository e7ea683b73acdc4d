#include "ui/expand_box.h"

#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl {

namespace {
constexpr int kBgDepth = 1, kClrDepth = 2, kLine1Depth = 3, kLine2Depth = 4;
}  // namespace

ExpandBox::ExpandBox(Look look) { setLook(look); }

void ExpandBox::setLook(Look look) {
    look_ = look;
    Dessin::arrondisPlace(*createChild("bg", kBgDepth), 0, 0, kSize, kSize, 0, palette::kInk, 100);
    Dessin::arrondisPlace(*createChild("clr", kClrDepth), 0.5, 0.5, 8, 8, 0, palette::kWhite, 100);
    if (look == Look::Plus)
        Dessin::arrondisPlace(*createChild("line1", kLine1Depth), 4.5, 0, 0.5, kSize, 0, palette::kInk, 100);
    else
        removeChild(kLine1Depth);
    Dessin::arrondisPlace(*createChild("line2", kLine2Depth), 0, 4.5, kSize, 0.5, 0, palette::kInk, 100);
}

}  // namespace vnl
