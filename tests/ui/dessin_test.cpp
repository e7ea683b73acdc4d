// The rounded-box primitive and the symbols drawn with it, checked on rendered pixels.
#include "support/pixels.h"

#include "surface/display_object.h"
#include "surface/stage.h"
#include "ui/dessin.h"
#include "ui/expand_box.h"
#include "ui/panel_a.h"
#include "ui/panel_b.h"
#include "ui/panel_boxes.h"
#include "ui/tab_face.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using uitest::draw;
using uitest::expectPixels;
using uitest::gradientAt;
using uitest::hex;
using uitest::rgbAt;
// Draws boxes and symbols on a stage, renders them to an image and compares single pixels with the
// expected colours. Tests of one drawing hand a builder lambda to draw and get the image back;
// tests that need several symbols, child lookups or a later change drive their own Stage through
// run and renderFull. A pixel that nothing covers must come out pure green, so this constant
// serves as the proof that a shape ends where it should. Coordinates are whole pixels, and a box
// of width w at x covers columns x to x + w - 1.
constexpr std::uint32_t kGreenKey = 0x00FF00;

// The scan reaches at least five pixels beyond the box on every side, so a shifted box, a softened
// edge or a size wrong by one fails on the exact pixel.
TEST(Dessin, RadiusZeroIsAnExactRectangle) {
    const QImage img = draw([](surface::DisplayObject& r) {
        vnl::Dessin::arrondisPlace(*r.createChild("box", 1), 10, 20, 30, 15, 0, 0x123456, 100);
    });
    // One image pixel per stage unit is what lets the loops use drawing coordinates as pixel
    // indices; at another scale the checks below would mean nothing, so the test stops here.
    ASSERT_EQ(img.width(), surface::Stage::kSurfaceWidth);
    for (int y = 15; y < 40; ++y) {
        for (int x = 5; x < 45; ++x) {
            // The far edges are exclusive: 10 + 30 = 40 makes column 39 the last filled one, and
            // 20 + 15 = 35 makes row 34 the last filled row.
            const bool inside = x >= 10 && x < 40 && y >= 20 && y < 35;
            ASSERT_EQ(hex(rgbAt(img, x, y)), hex(inside ? 0x123456 : kGreenKey)) << x << "," << y;
        }
    }
}

TEST(Dessin, RadiusRoundsTheCornersAndKeepsTheEdges) {
    const QImage img = draw([](surface::DisplayObject& r) {
        vnl::Dessin::arrondisPlace(*r.createChild("box", 1), 10, 20, 30, 15, 5, 0x123456, 100);
    });
    // Corner pixels left almost untouched, edge midpoints and the inside solid.
    for (auto [x, y] : {std::pair{10, 20}, {39, 20}, {10, 34}, {39, 34}})
        EXPECT_LE(uitest::channelDistance(rgbAt(img, x, y), kGreenKey), 40) << x << "," << y;
    // Straight edges on whole coordinates fill their pixels completely, so these must match
    // exactly, while the corner pixels above are blends and get a tolerance.
    for (auto [x, y] : {std::pair{25, 20}, {25, 34}, {10, 27}, {39, 27}, {25, 27}})
        EXPECT_EQ(hex(rgbAt(img, x, y)), hex(0x123456)) << x << "," << y;
    // The 45-degree point of the top-right arc lies on the outline: the pixel just
    // inside it is mostly fill, the one just outside mostly background.
    const double B = 5 / std::sqrt(2.0);
    // The top-right arc has its centre at (35, 25) and radius 5, and B is about 3.54. That gives
    // ix = floor(37.54) = 37 and iy = floor(21.96) = 21. The centre of pixel (37, 21) lies about
    // 4.3 from the arc's centre, so it is inside; that of (39, 20) lies about 6.4 away, so it is
    // outside.
    const int ix = static_cast<int>(std::floor(40 - 5 + B - 1.0));
    const int iy = static_cast<int>(std::floor(20 + 5 - B + 0.5));
    EXPECT_LE(uitest::channelDistance(rgbAt(img, ix, iy), 0x123456), 80);
    EXPECT_LE(uitest::channelDistance(rgbAt(img, ix + 2, iy - 1), kGreenKey), 10);
}

// Opacity runs from 0 to 100 here. At 50 the green channel falls from 255 to 127.5, which may
// round either way, hence the tolerance of 2.
TEST(Dessin, AlphaBlendsOverWhatLiesBelow) {
    const QImage img = draw([](surface::DisplayObject& r) {
        vnl::Dessin::arrondisPlace(*r.createChild("box", 1), 0, 0, 20, 20, 0, 0x000000, 50);
    });
    // Half black over the pure green background.
    EXPECT_LE(uitest::channelDistance(rgbAt(img, 10, 10), 0x008000), 2) << hex(rgbAt(img, 10, 10));
}

TEST(Dessin, GradientBoxAt11IsWhiteOnTopAndPureAtTheBottomRow) {
    const QImage img = draw([](surface::DisplayObject& r) {
        vnl::Dessin::arrondisPlace2(*r.createChild("clr1", 1), 1, 1, 77, 21, 2, 0xFFFFFF, 0xD9EAAF);
    });
    // Columns 5 to 72 stay clear of the radius-2 corners of a box that covers columns 1 to 77, so
    // no blended corner pixel enters the comparison.
    for (int x = 5; x < 73; ++x) {
        // Top row: the box starts one pixel above the shape, so its white plateau
        // (ratio 0 to 10, the top 0.8 pixel of the box) lies just above the first row;
        // that row's centre sits at ratio 18 and is white within 3 steps of a channel.
        ASSERT_LE(uitest::channelDistance(rgbAt(img, x, 1), 0xFFFFFF), 3) << hex(rgbAt(img, x, 1));
        // The shape's bottom row lies below the box anchored at the origin: pure end colour.
        ASSERT_EQ(hex(rgbAt(img, x, 21)), hex(0xD9EAAF)) << x;
    }
    // The shape covers rows 1 to 21, but the ramp is computed for a box 21 high that begins at row
    // 0. Passing y unshifted therefore matches the drawing; y - 1 would describe a gradient that
    // moved with the shape.
    for (int y = 1; y < 22; ++y)
        EXPECT_LE(uitest::channelDistance(rgbAt(img, 40, y), gradientAt(0xFFFFFF, 0xD9EAAF, 21, y)), 2)
            << "row " << y << " " << hex(rgbAt(img, 40, y));
}

TEST(Dessin, GradientBoxIsAnchoredAtTheTargetOriginNotAtTheShape) {
    // The shape starts where the box ends: it shows the end colour only.
    const QImage img = draw([](surface::DisplayObject& r) {
        vnl::Dessin::arrondisPlace2(*r.createChild("g", 1), 0, 30, 40, 20, 0, 0x000000, 0xFFFFFF);
    });
    // The shape fills rows 30 to 49 and the gradient box rows 0 to 19. A box that followed the
    // shape would leave row 30 almost black, so this first row is the one that tells the two
    // anchorings apart; the last row would be close to white either way.
    EXPECT_EQ(hex(rgbAt(img, 20, 30)), hex(0xFFFFFF));
    EXPECT_EQ(hex(rgbAt(img, 20, 49)), hex(0xFFFFFF));
}

// ---- symbols -------------------------------------------------------------------

TEST(PanelBackgrounds, InputPanelIsGreyWithAOnePixelGreenEdge) {
    const QImage img = draw([](surface::DisplayObject& r) { r.createChild<vnl::panelA>("panelA", 1); });
    // Each side is probed as a pair, the edge pixel and its inner neighbour, which fixes the edge
    // at exactly one pixel. With a size of 286 by 446 the last column is 285 and the last row 445,
    // so 286 and 446 must already show the background.
    expectPixels(img, {
                          {"left edge", 0, 200, 0x88BB00},
                          {"face", 1, 200, 0xCACACA},
                          {"right edge", 285, 200, 0x88BB00},
                          {"face", 284, 200, 0xCACACA},
                          {"top edge", 143, 0, 0x88BB00},
                          {"face", 143, 1, 0xCACACA},
                          {"bottom edge", 143, 445, 0x88BB00},
                          {"face", 143, 444, 0xCACACA},
                          {"middle", 143, 223, 0xCACACA},
                          {"right of panel", 286, 200, kGreenKey},
                          {"below panel", 143, 446, kGreenKey},
                      });
    // A corner pixel is a blend that depends on the smoothing, so the check only demands that it
    // is not the solid edge colour.
    EXPECT_NE(hex(rgbAt(img, 0, 0)), hex(0x88BB00)) << "corners are rounded";
}

TEST(PanelBackgrounds, ResultPanelFieldStartsFivePixelsIn) {
    const QImage img = draw([](surface::DisplayObject& r) { r.createChild<vnl::panelB>("panelB", 1); });
    // From the left the columns run: 0 edge, 1 to 4 white, 5 field edge, 6 onwards field. The
    // right side mirrors this from 439 down, with the field edge at 434. Vertically the field edge
    // sits at rows 5 and 406 in a panel of 412 rows, so the inset is five pixels on all four
    // sides.
    expectPixels(img, {
                          {"outer edge L", 0, 200, 0x88BB00},   {"outer edge R", 439, 200, 0x88BB00},
                          {"outer edge T", 220, 0, 0x88BB00},   {"outer edge B", 220, 411, 0x88BB00},
                          {"white L", 1, 200, 0xFFFFFF},        {"white L", 4, 200, 0xFFFFFF},
                          {"field edge L", 5, 200, 0xA2A3A3},   {"field L", 6, 200, 0xDEDEDE},
                          {"white R", 435, 200, 0xFFFFFF},      {"white R", 438, 200, 0xFFFFFF},
                          {"field edge R", 434, 200, 0xA2A3A3}, {"field R", 433, 200, 0xDEDEDE},
                          {"white T", 220, 4, 0xFFFFFF},        {"field edge T", 220, 5, 0xA2A3A3},
                          {"field T", 220, 6, 0xDEDEDE},        {"white B", 220, 407, 0xFFFFFF},
                          {"field edge B", 220, 406, 0xA2A3A3}, {"field B", 220, 405, 0xDEDEDE},
                          {"outside", 440, 200, kGreenKey},     {"outside", 220, 412, kGreenKey},
                      });
}

TEST(PanelBackgrounds, LayersHaveTheirNamesAndDepths) {
    surface::Stage stage;
    vnl::panelB* b = nullptr;
    vnl::panelA* a = nullptr;
    stage.run([&] {
        a = stage.root()->createChild<vnl::panelA>("panelA", 1);
        b = stage.root()->createChild<vnl::panelB>("panelB", 2);
    });
    // Looks the layer up through the panel's "bg" child and gives -1 when either step finds
    // nothing, so a renamed or missing layer shows up as a failed depth comparison and not as a
    // null dereference.
    auto depthOf = [](surface::DisplayObject* panel, const char* layer) {
        surface::DisplayObject* bg = panel->child("bg");
        surface::DisplayObject* o = bg ? bg->child(layer) : nullptr;
        return o ? o->depth() : -1;
    };
    // The order of the depths carries the look: each fill must lie above the edge layer it leaves
    // one pixel of. In the result panel the second pair, at 20 and 25, has to lie above the first,
    // or the field would vanish under the white.
    EXPECT_EQ(depthOf(a, "_bg"), 10);
    EXPECT_EQ(depthOf(a, "_clr"), 15);
    EXPECT_EQ(depthOf(b, "_bg"), 10);
    EXPECT_EQ(depthOf(b, "_clr"), 15);
    EXPECT_EQ(depthOf(b, "_bg1"), 20);
    EXPECT_EQ(depthOf(b, "_clr1"), 25);
    // These sizes agree with the pixel tests above, where columns 286 and 440 and rows 446 and 412
    // are the first ones outside.
    EXPECT_EQ(a->width(), 286);
    EXPECT_EQ(a->height(), 446);
    EXPECT_EQ(b->width(), 440);
    EXPECT_EQ(b->height(), 412);
}

TEST(Decorations, BoxesHaveTheColoursOfTheirLayers) {
    surface::Stage stage;
    // All four decorations share one render, so they are placed apart: the header ends at row 50,
    // the footer starts at 60, the loading box at 100, and the busy box stands to the right at
    // column 400. The offset sits on the parent object, and the drawing functions work from the
    // local origin of "bkg".
    stage.run([&] {
        auto* r = stage.root();
        r->createChild<vnl::PanelHeader>("top", 1)->setPosition(0, 0);
        r->createChild<vnl::PanelFooter>("bottom", 2)->setPosition(0, 60);
        auto* loader = r->createChild("loader", 3);
        loader->setPosition(0, 100);
        vnl::drawLoadingBox(*loader->createChild("bkg", 1));
        auto* busy = r->createChild("calLoader", 4);
        busy->setPosition(400, 0);
        vnl::drawBusyBox(*busy->createChild("bkg", 1));
    });
    const QImage img = stage.renderFull();
    // Subtract the placement to get local positions: footer row 85 is its own row 25, and loading
    // row 161 its row 61. The busy box differs from the others in having an edge two pixels wide,
    // at columns 400 and 401, which is why its face is first probed at 402.
    expectPixels(img, {
                          {"header edge", 0, 25, 0x88BB00},
                          {"header", 1, 25, 0xECF2DF},
                          {"header bottom edge", 143, 50, 0x88BB00},
                          {"header", 143, 49, 0xECF2DF},
                          {"footer edge", 143, 60, 0x88BB00},
                          {"footer", 143, 61, 0xECF2DF},
                          {"footer bottom edge", 143, 85, 0x88BB00},
                          {"loading edge", 0, 131, 0xA1A3A3},
                          {"loading top", 160, 101, 0xF6F6F6},
                          {"loading bottom", 160, 160, 0xEBEBEB},
                          {"loading bottom edge", 160, 161, 0xA1A3A3},
                          {"busy edge", 400, 22, 0x88BB00},
                          {"busy edge", 401, 22, 0x88BB00},
                          {"busy face", 402, 22, 0xFFFFFF},
                          {"busy face", 441, 22, 0xFFFFFF},
                          {"busy edge R", 442, 22, 0x88BB00},
                          {"busy right of box", 444, 22, kGreenKey},
                      });
}

TEST(Decorations, TabFacesSelectedNormalAndShort) {
    struct Case {
        const char* what;
        bool selected;
        double edgeHeight;
        std::uint32_t edge, top, bottom;
    };
    // The short case shares its colours with the normal one and differs only in the edge height,
    // so a failure in it alone points to the handling of that height.
    for (const Case& c : {Case{"selected", true, vnl::kTabHeight, 0xA0C832, 0xFFFFFF, 0xFFFEFC},
                          Case{"normal", false, vnl::kTabHeight, 0xA1A3A3, 0xF6F6F6, 0xEBEBEB},
                          Case{"short", false, vnl::kShortTabHeight, 0xA1A3A3, 0xF6F6F6, 0xEBEBEB}}) {
        const QImage img = draw([&](surface::DisplayObject& r) {
            // Both widths are drawn side by side in one image. The wide tab starts at 200, so its
            // right edge at 329 means a width of 130.
            vnl::drawTabFace(*r.createChild("container", 1), vnl::kTabWidth, c.selected, c.edgeHeight);
            auto* wide = r.createChild("wide", 2);
            wide->setPosition(200, 0);
            vnl::drawTabFace(*wide, vnl::kWideTabWidth, c.selected, c.edgeHeight);
        });
        SCOPED_TRACE(c.what);
        // The side edges are probed at row 20 because that lies within the edge for the short
        // height too, so one table fits all three cases.
        expectPixels(img, {{"left edge", 0, 20, c.edge},
                           {"right edge", 85, 20, c.edge},
                           {"top edge", 43, 0, c.edge},
                           {"face top", 43, 1, c.top},
                           {"face bottom", 43, 98, c.bottom},
                           {"wide right edge", 329, 20, c.edge},
                           {"wide face", 300, 1, c.top},
                           {"right of wide", 330, 20, kGreenKey}});
        // Column 0 belongs to the edge layer alone, since the face starts one pixel further in.
        // That makes it the place to see where the edge ends: background at rows 45 and 60 for the
        // short form, edge colour at row 60 for the full one.
        if (c.edgeHeight < vnl::kTabHeight) {
            // The edge stops at 42; the face goes on below it.
            EXPECT_EQ(hex(rgbAt(img, 0, 60)), hex(kGreenKey));
            EXPECT_EQ(hex(rgbAt(img, 0, 45)), hex(kGreenKey));
            EXPECT_EQ(hex(rgbAt(img, 0, 36)), hex(c.edge));
        } else {
            EXPECT_EQ(hex(rgbAt(img, 0, 60)), hex(c.edge));
            EXPECT_EQ(hex(rgbAt(img, 43, 99)), hex(c.edge));
        }
    }
}

TEST(Decorations, ExpandBoxLooks) {
    surface::Stage stage;
    vnl::ExpandBox* box = nullptr;
    stage.run([&] { box = stage.root()->createChild<vnl::ExpandBox>("add_mc", 1); });
    // A new box must start as Plus; the pixel checks that follow depend on it, so the test stops
    // if it does not.
    ASSERT_EQ(box->look(), vnl::ExpandBox::Look::Plus);

    auto isBar = [](std::uint32_t rgb) {
        // Half a pixel of #666666 over white.
        return uitest::channelDistance(rgb, 0xB3B3B3) <= 3;
    };
    const QImage plus = stage.renderFull();
    // Index 4 is left out because the bars meet there: (3, 4) lies on the horizontal bar and could
    // not be white.
    for (int i : {1, 2, 3, 6, 7}) {
        EXPECT_TRUE(isBar(rgbAt(plus, 4, i))) << "vertical bar, row " << i << " " << hex(rgbAt(plus, 4, i));
        EXPECT_TRUE(isBar(rgbAt(plus, i, 4))) << "horizontal bar, column " << i;
        EXPECT_EQ(hex(rgbAt(plus, 3, i)), hex(0xFFFFFF)) << "left of the bar";
        EXPECT_EQ(hex(rgbAt(plus, i, 5)), hex(0xFFFFFF)) << "below the bar";
    }
    // The bars cross on the pixel at (4, 4): darker than either bar alone.
    EXPECT_LT(rgbAt(plus, 4, 4) & 0xFF, rgbAt(plus, 4, 2) & 0xFF);

    box->setLook(vnl::ExpandBox::Look::Minus);
    // The look is changed by removing a child, and at once, without waiting for a frame. The
    // vertical bar is "line1"; "line2" is the horizontal bar that both looks need.
    EXPECT_EQ(box->child("line1"), nullptr);
    ASSERT_NE(box->child("line2"), nullptr);
    const QImage minus = stage.renderFull();
    for (int i : {1, 2, 3, 6, 7}) {
        EXPECT_EQ(hex(rgbAt(minus, 4, i)), hex(0xFFFFFF)) << "no vertical bar, row " << i;
        EXPECT_TRUE(isBar(rgbAt(minus, i, 4))) << "horizontal bar, column " << i;
    }
    // The grey frame shows in both looks, and nothing lies outside 9 x 9.
    EXPECT_EQ(hex(rgbAt(minus, 9, 4)), hex(kGreenKey));
    EXPECT_EQ(hex(rgbAt(minus, 4, 9)), hex(kGreenKey));
    EXPECT_LE(uitest::channelDistance(rgbAt(minus, 0, 2), 0xB3B3B3), 3) << "half-pixel grey frame";

    box->setLook(vnl::ExpandBox::Look::Plus);
    // Going back to Plus must create the removed bar again without doubling the parts that stayed.
    EXPECT_EQ(box->childCount(), 4);
}

}  // namespace
