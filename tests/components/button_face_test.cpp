// The faces of the push buttons, checked on rendered pixels.
#include "support/pixels.h"

#include "components/button_face.h"
#include "surface/display_object.h"
#include "surface/stage.h"

#include <gtest/gtest.h>

namespace {

using uitest::draw;
using uitest::expectPixels;
using uitest::gradientAt;
using uitest::hex;
using uitest::rgbAt;

TEST(ButtonFace, NormalAndOver) {
    // The colours expected for one look: the edge, the outer gradient from top1 to top2 and the
    // inner one from in1 to in2.
    struct Look {
        bool over;
        std::uint32_t edge, top1, top2, in1, in2;
    };
    for (const Look& l : {Look{false, 0x88BB00, 0xFFFFFF, 0xD9EAAF, 0xB5D45F, 0x8DBE0B},
                          Look{true, 0xFAB011, 0xFFFFFF, 0xFEE5B2, 0xFCCE6A, 0xFAB31B}}) {
        const QImage img = draw([&](surface::DisplayObject& r) { r.createChild<vnl::ButtonFace>("face", 1, l.over); });
        SCOPED_TRACE(l.over ? "over" : "normal");
        // The edge is sampled once on each side: columns 0 and 78 at mid-height, rows 0 and 22 at
        // mid-width.
        expectPixels(img, {{"edge", 0, 11, l.edge},
                           {"edge", 78, 11, l.edge},
                           {"edge", 40, 0, l.edge},
                           {"edge", 40, 22, l.edge},
                           {"outer gradient bottom", 40, 21, l.top2}});
        // Left column of the outer gradient and the inner gradient, row by row;
        // both boxes sit at the face's origin.
        for (int y = 3; y < 20; ++y) {
            // Column 1 shows the outer gradient, which is 21 high, and column 40 below shows the
            // inner one, 19 high. A difference of 2 in a channel is allowed for rounding.
            EXPECT_LE(uitest::channelDistance(rgbAt(img, 1, y), gradientAt(l.top1, l.top2, 21, y)), 2)
                << "outer row " << y;
            EXPECT_LE(uitest::channelDistance(rgbAt(img, 40, y), gradientAt(l.in1, l.in2, 19, y)), 2)
                << "inner row " << y;
        }
    }
}

TEST(ButtonFace, ReplacingTheLookKeepsOneSetOfLayers) {
    surface::Stage stage;
    vnl::ButtonFace* face = nullptr;
    stage.run([&] { face = stage.root()->createChild<vnl::ButtonFace>("face", 1); });
    // Switching there and back would leave more than three children if a look were added without
    // removing the one before it.
    face->setOver(true);
    face->setOver(false);
    EXPECT_EQ(face->childCount(), 3);
    // The count alone could hide a wrong look, so the edge colour is checked to be the normal one
    // again.
    const QImage img = stage.renderFull();
    EXPECT_EQ(hex(rgbAt(img, 0, 11)), hex(0x88BB00));
}

TEST(ButtonFace, PeriodButtonNormalAndOver) {
    const QImage img = draw([](surface::DisplayObject& r) {
        r.createChild<vnl::PeriodButtonFace>("periodBtn", 5, false)->setPosition(401.5, 100.5);
        r.createChild<vnl::PeriodButtonFace>("periodBtnOver", 6, true)->setPosition(401.5, 130.5);
    });
    // Both faces are sampled 7.5 below their own y, at rows 108 and 138. Standing at x 401.5, the
    // normal face has its left edge in column 400 and its fill from 401.
    expectPixels(img, {
                          {"period face edge", 400, 108, 0xB8D666},
                          {"period face", 401, 108, 0x88BB00},
                          {"period face over", 401, 138, 0xFF6600},
                          {"period right edge", 459, 108, 0xB8D666},
                      });
}

}  // namespace
