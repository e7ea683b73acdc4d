#include "components/button_face.h"

#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl {

namespace {
constexpr int kBgDepth = 1, kClr1Depth = 2, kClr2Depth = 3;
}  // namespace

ButtonFace::ButtonFace(bool over) { setOver(over); }

void ButtonFace::setOver(bool over) {
    over_ = over;
    struct Look {
        surface::Rgb edge, topFrom, topTo, innerFrom, innerTo;
    };
    static constexpr Look kNormal{palette::kGreen, palette::kWhite, 0xD9EAAF, 0xB5D45F, 0x8DBE0B};
    static constexpr Look kOver{0xFAB011, palette::kWhite, 0xFEE5B2, 0xFCCE6A, 0xFAB31B};
    const Look& l = over ? kOver : kNormal;
    Dessin::arrondisPlace(*createChild("bg", kBgDepth), 0, 0, kWidth, kHeight, 3, l.edge, 100);
    Dessin::arrondisPlace2(*createChild("clr1", kClr1Depth), 1, 1, kWidth - 2, kHeight - 2, 2, l.topFrom, l.topTo);
    Dessin::arrondisPlace2(*createChild("clr2", kClr2Depth), 2, 2, kWidth - 4, kHeight - 4, 1, l.innerFrom, l.innerTo);
}

PeriodButtonFace::PeriodButtonFace(bool over, double width) : width_(width) { setOver(over); }

void PeriodButtonFace::setOver(bool over) {
    over_ = over;
    auto* bg = createChild("bg", kBgDepth);
    bg->setPosition(kOffsetX, kOffsetY);
    Dessin::arrondisPlace(*bg, 0, 0, width_, kHeight, 3, 0xB8D666, 100);
    auto* clr1 = createChild("clr1", kClr1Depth);
    clr1->setPosition(kOffsetX, kOffsetY);
    Dessin::arrondisPlace(*clr1, 1, 1, width_ - 2, kHeight - 2, 2, over ? palette::kHover : palette::kGreen, 100);
}

}  // namespace vnl
