// Rendering: fill pixels, gradients, masks, text, and repainting only what changed.
#include "surface/stage.h"
#include "surface/text_field.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using surface::DisplayObject;
using surface::Graphics;
using surface::Stage;
using surface::TextField;

namespace {

constexpr QRgb kGreen = 0xFF00FF00;

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000; }

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

DisplayObject* rect(DisplayObject* parent, const char* name, int depth, QRectF r, surface::Rgb rgb,
                    double alpha = 100) {
    DisplayObject* o = parent->createChild(name, depth);
    o->graphics().beginFill(rgb, alpha);
    o->graphics().drawRect(r.x(), r.y(), r.width(), r.height());
    o->graphics().endFill();
    return o;
}

// The rounded outline the panels use: straight sides, two quadratic pieces per corner.
void rounded(Graphics& g, double x1, double y1, double x2, double y2, double r) {
    const double a = (std::numbers::sqrt2 - 1) * r, b = r / std::numbers::sqrt2;
    g.moveTo(x1 + r, y1);
    g.lineTo(x2 - r, y1);
    g.curveTo(x2 - r + a, y1, x2 - r + b, y1 + r - b);
    g.curveTo(x2, y1 + r - a, x2, y1 + r);
    g.lineTo(x2, y2 - r);
    g.curveTo(x2, y2 - r + a, x2 - r + b, y2 - r + b);
    g.curveTo(x2 - r + a, y2, x2 - r, y2);
    g.lineTo(x1 + r, y2);
    g.curveTo(x1 + r - a, y2, x1 + r - b, y2 - r + b);
    g.curveTo(x1, y2 - r + a, x1, y2 - r);
    g.lineTo(x1, y1 + r);
    g.curveTo(x1, y1 + r - a, x1 + r - b, y1 + r - b);
    g.curveTo(x1 + r - a, y1, x1 + r, y1);
}

// Leftmost and rightmost column of pixels close to `colour` inside `area`.
std::pair<int, int> inkSpan(const QImage& img, QRect area, QRgb colour) {
    int lo = 10000, hi = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (channelDistance(img.pixel(x, y), colour) < 60) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

class Render : public ::testing::Test {
protected:
    QImage frame() {
        stage.renderInto(image);
        return image;
    }
    Stage stage;
    QImage image;
};

}  // namespace

TEST_F(Render, SolidFillsCoverExactlyTheirPixelsOnTheGreenSurface) {
    rect(stage.root(), "a", 1, {10, 10, 20, 10}, 0x88BB00);
    QImage img = frame();
    EXPECT_EQ(img.size(), QSize(706, 448));
    EXPECT_EQ(px(img, 10, 10), 0xFF88BB00u);
    EXPECT_EQ(px(img, 29, 19), 0xFF88BB00u);
    EXPECT_EQ(px(img, 30, 19), kGreen);
    EXPECT_EQ(px(img, 9, 10), kGreen);
    EXPECT_EQ(px(img, 705, 447), kGreen);
}

TEST_F(Render, AlphaBlendsAndMultipliesDownTheTree) {
    DisplayObject* parent = rect(stage.root(), "p", 1, {0, 0, 10, 10}, 0xFF0000, 50);
    parent->setAlpha(50);
    rect(parent, "c", 1, {20, 0, 10, 10}, 0x0000FF);
    QImage img = frame();
    // 25 % red over green, 50 % blue over green
    EXPECT_LE(channelDistance(px(img, 5, 5), qRgb(64, 191, 0)), 1);
    EXPECT_LE(channelDistance(px(img, 25, 5), qRgb(0, 128, 127)), 1);
}

TEST_F(Render, ZeroRadiusOutlineIsAnExactRectangle) {
    DisplayObject* o = stage.root()->createChild("o", 1);
    o->graphics().beginFill(0x666666);
    rounded(o->graphics(), 0, 0, 9, 9, 0);
    o->graphics().endFill();
    QImage img = frame();
    for (QPoint p : {QPoint(0, 0), QPoint(8, 0), QPoint(0, 8), QPoint(8, 8), QPoint(4, 4)})
        EXPECT_EQ(px(img, p.x(), p.y()), 0xFF666666u) << p.x() << "," << p.y();
    EXPECT_EQ(px(img, 9, 4), kGreen);
    EXPECT_EQ(px(img, 4, 9), kGreen);
}

TEST_F(Render, RoundedCornersLeaveTheCornerPixelOpen) {
    DisplayObject* o = stage.root()->createChild("o", 1);
    o->graphics().beginFill(0x88BB00);
    rounded(o->graphics(), 0, 0, 286, 446, 3);
    o->graphics().endFill();
    QImage img = frame();
    // The corner pixel keeps only a sliver of the arc; the sides are solid.
    for (QPoint corner : {QPoint(0, 0), QPoint(285, 0), QPoint(0, 445), QPoint(285, 445)})
        EXPECT_LE(channelDistance(px(img, corner.x(), corner.y()), kGreen), 24) << corner.x() << "," << corner.y();
    EXPECT_EQ(px(img, 143, 0), 0xFF88BB00u);
    EXPECT_EQ(px(img, 0, 200), 0xFF88BB00u);
    EXPECT_EQ(px(img, 285, 200), 0xFF88BB00u);
    EXPECT_EQ(px(img, 286, 200), kGreen);
}

TEST_F(Render, VerticalGradientThroughABoxAnchoredAtTheOrigin) {
    // 77 x 21 box turned a quarter, shape drawn one pixel in: colour 1 up to ratio
    // 10, then a blend to colour 2, which the last row (below the box) takes pure.
    DisplayObject* o = stage.root()->createChild("clr1", 1);
    o->graphics().beginGradientFill(Graphics::GradientType::Linear, {0xFFFFFF, 0xD9EAAF}, {100, 100}, {10, 255},
                                    Graphics::gradientBox(77, 21, std::numbers::pi / 2));
    o->graphics().drawRect(1, 1, 77, 21);
    o->graphics().endFill();
    QImage img = frame();
    EXPECT_EQ(px(img, 40, 21), 0xFFD9EAAFu) << "bottom row";
    EXPECT_LE(channelDistance(px(img, 40, 1), 0xFFFFFFFF), 4) << "top row nearly white";
    // Row y = 11 (centre 11.5): fraction (11.5/21 - 10/255) / (1 - 10/255).
    double f = (11.5 / 21 - 10.0 / 255) / (1 - 10.0 / 255);
    QRgb mid = qRgb(int(std::lround(255 + f * (0xD9 - 255))), int(std::lround(255 + f * (0xEA - 255))),
                    int(std::lround(255 + f * (0xAF - 255))));
    EXPECT_LE(channelDistance(px(img, 40, 11), mid), 2);
    EXPECT_EQ(px(img, 5, 11), px(img, 70, 11)) << "constant along a row";
}

TEST_F(Render, HorizontalGradientRunsLeftToRight) {
    DisplayObject* o = stage.root()->createChild("g", 1);
    o->graphics().beginGradientFill(Graphics::GradientType::Linear, {0xFF0000, 0x0000FF}, {100, 100}, {0, 255},
                                    Graphics::gradientBox(100, 10, 0, 50, 0));
    o->graphics().drawRect(0, 0, 200, 10);
    o->graphics().endFill();
    QImage img = frame();
    EXPECT_EQ(px(img, 10, 5), 0xFFFF0000u) << "padded before the box";
    EXPECT_EQ(px(img, 190, 5), 0xFF0000FFu) << "padded after it";
    EXPECT_LE(channelDistance(px(img, 100, 5), qRgb(127, 0, 128)), 3);
}

TEST_F(Render, IdleFramePaintsNothingAndAMovePaintsOnlyOldAndNewPlace) {
    DisplayObject* a = rect(stage.root(), "a", 1, {0, 0, 20, 20}, 0xFF0000);
    a->setPosition(100, 100);
    frame();
    QImage before = image;
    EXPECT_TRUE(stage.renderInto(image).isEmpty());
    EXPECT_EQ(stage.lastPaintedCount(), 0);
    EXPECT_EQ(image, before);
    stage.tick();
    EXPECT_TRUE(stage.takeDirtyRegion().isEmpty()) << "a tick that changes nothing";

    a->setX(150);
    a->setX(200);  // several changes in one frame
    QRegion r = stage.renderInto(image);
    QRect box = r.boundingRect();
    EXPECT_TRUE(box.contains(QRect(100, 100, 20, 20)));
    EXPECT_TRUE(box.contains(QRect(200, 100, 20, 20)));
    EXPECT_LT(r.rectCount() > 1 ? 0 : box.width(), 200) << "two small areas, not a band";
    EXPECT_FALSE(r.contains(QPoint(160, 110)));
    EXPECT_EQ(px(image, 105, 105), kGreen) << "old place cleared";
    EXPECT_EQ(px(image, 205, 105), 0xFFFF0000u);
}

TEST_F(Render, RemovedAndHiddenObjectsLeaveBackground) {
    DisplayObject* a = rect(stage.root(), "a", 1, {0, 0, 10, 10}, 0xFF0000);
    rect(stage.root(), "b", 2, {20, 0, 10, 10}, 0x0000FF);
    frame();
    a->setVisible(false);
    stage.run([&] { stage.root()->removeChild(2); });
    frame();
    EXPECT_EQ(px(image, 5, 5), kGreen);
    EXPECT_EQ(px(image, 25, 5), kGreen);
    a->setVisible(true);
    a->setAlpha(0);
    frame();
    EXPECT_EQ(px(image, 5, 5), kGreen) << "alpha 0 paints nothing";
}

TEST_F(Render, MaskClipsPaintingAndOnlyRowsInItsWindowArePainted) {
    DisplayObject* table = stage.root()->createChild("table", 1);
    table->setPosition(10, 20);
    DisplayObject* items = table->createChild("listItems", 1);
    for (int i = 0; i < 400; ++i)
        rect(items, ("item" + std::to_string(i)).c_str(), i, {0, i * 24.0, 380, 24}, i % 2 ? 0xFFF1D9 : 0xFF6600);
    DisplayObject* mask = rect(table, "mask", 2, {0, 0, 381, 288}, 0x000000);
    items->setMask(mask);

    frame();
    EXPECT_EQ(stage.lastPaintedCount(), 12);
    EXPECT_EQ(px(image, 15, 25), 0xFFFF6600u);
    EXPECT_EQ(px(image, 15, 20 + 24 + 5), 0xFFFFF1D9u);
    EXPECT_EQ(px(image, 15, 20 + 288 + 2), kGreen) << "row 12 lies outside the window";
    EXPECT_EQ(px(image, 395, 25), kGreen) << "the mask itself is not painted";

    items->setY(-24);  // scroll by one row
    QRegion r = stage.renderInto(image);
    EXPECT_TRUE(QRect(9, 19, 383, 290).contains(r.boundingRect())) << "only the window";
    EXPECT_LE(stage.lastPaintedCount(), 13);
    EXPECT_EQ(px(image, 15, 25), 0xFFFFF1D9u) << "row 1 now on top";
    EXPECT_EQ(px(image, 15, 20 + 288 + 2), kGreen);

    mask->setY(100);  // moving the mask moves the window
    frame();
    EXPECT_EQ(px(image, 15, 25), kGreen);
    EXPECT_NE(px(image, 15, 20 + 100 + 2), kGreen);
}

TEST_F(Render, TextIsDrawnInItsColourAtItsAlignment) {
    const TextField::Align aligns[] = {TextField::Align::Left, TextField::Align::Center, TextField::Align::Right};
    int row = 0;
    std::vector<std::pair<int, int>> spans;
    for (TextField::Align al : aligns) {
        TextField* t = stage.root()->createTextField("t" + std::to_string(row), row, 100, 20 + row * 30, 200, 16);
        t->setFont("SimSun", 12);
        t->setColor(0xFF6600);
        t->setAlign(al);
        t->setText("等额本金");
        ++row;
    }
    frame();
    for (int i = 0; i < 3; ++i) {
        auto span = inkSpan(image, QRect(100, 20 + i * 30, 200, 16), qRgb(0xFF, 0x66, 0));
        ASSERT_GE(span.second, span.first) << "no ink in row " << i;
        spans.push_back(span);
    }
    const double w = static_cast<TextField*>(stage.find("t0"))->textWidth();
    EXPECT_NEAR(w, 48, 1.5) << "four ideographs of 12 px";
    EXPECT_NEAR(spans[0].first, 102, 2) << "left: 2 px gutter";
    EXPECT_NEAR(spans[1].first, 102 + (196 - w) / 2, 2) << "centred";
    EXPECT_NEAR(spans[2].second, 298, 2) << "right: ends at the gutter";
    EXPECT_NEAR(spans[0].second - spans[0].first, spans[2].second - spans[2].first, 1);
}

TEST_F(Render, FocusedInputShowsItsCaretAndRepaintsOnlyItsBox) {
    TextField* t = stage.root()->createTextField("t", 1, 50, 50, 116.5, 16);
    t->setKind(TextField::Kind::Input);
    t->setAlign(TextField::Align::Right);
    frame();
    stage.setFocus(t);
    QRegion r = stage.renderInto(image);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_TRUE(QRect(48, 48, 121, 20).contains(r.boundingRect()));
    int dark = 0;
    for (int y = 50; y < 66; ++y)
        for (int x = 150; x < 167; ++x) dark += qGreen(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 5) << "a caret near the right edge";
}

TEST_F(Render, ATextChangeRepaintsOnlyItsField) {
    rect(stage.root(), "panel", 1, {0, 0, 300, 200}, 0xCACACA);
    TextField* t = stage.root()->createTextField("zj", 2, 100.5, 50.25, 116.5, 16);
    t->setText("100");
    frame();
    t->setText("1,234,567");
    QRegion r = stage.renderInto(image);
    EXPECT_TRUE(QRect(98, 48, 121, 21).contains(r.boundingRect())) << r.boundingRect().x();
    EXPECT_EQ(stage.lastPaintedCount(), 2) << "the panel below and the field";
}

TEST_F(Render, CurvedMaskClipsPainting) {
    DisplayObject* content = rect(stage.root(), "content", 1, {0, 0, 100, 100}, 0x0000FF);
    DisplayObject* mask = stage.root()->createChild("mask", 2);
    Graphics& g = mask->graphics();
    g.beginFill(0);
    rounded(g, 0, 0, 100, 100, 40);
    g.endFill();
    content->setMask(mask);
    frame();
    EXPECT_EQ(px(image, 50, 50), 0xFF0000FFu);
    EXPECT_EQ(px(image, 2, 2), kGreen) << "cut off by the round corner";
    EXPECT_EQ(px(image, 50, 1), 0xFF0000FFu);
}

TEST_F(Render, RotationAndScaleTurnAndStretchTheDrawing) {
    DisplayObject* bar = rect(stage.root(), "bar", 1, {0, -2, 20, 4}, 0x999999);
    bar->setPosition(50, 50);
    bar->setRotation(90);  // clockwise: the bar now points down
    DisplayObject* wide = rect(stage.root(), "wide", 2, {0, 0, 10, 10}, 0x333333);
    wide->setPosition(100, 100);
    wide->setScale(2, 0.5);
    frame();
    EXPECT_EQ(px(image, 50, 60), 0xFF999999u);
    EXPECT_EQ(px(image, 60, 50), kGreen);
    EXPECT_EQ(px(image, 119, 104), 0xFF333333u);
    EXPECT_EQ(px(image, 121, 104), kGreen);
    EXPECT_EQ(px(image, 110, 106), kGreen);

    bar->setRotation(180);  // now it points left; both places repaint
    frame();
    EXPECT_EQ(px(image, 50, 60), kGreen);
    EXPECT_EQ(px(image, 40, 50), 0xFF999999u);
}

// The bounds a parent remembers must grow when a part it left out comes into view:
// a child shown again, a mask set free, a child made under a hidden ancestor.
TEST_F(Render, PartsThatComeIntoViewAfterTheirParentWasMeasuredArePainted) {
    struct Case {
        const char* name;
        std::function<DisplayObject*(DisplayObject* layer)> hide;  // returns the part
        std::function<void(DisplayObject* layer, DisplayObject* part)> show;
    };
    const Case cases[] = {
        {"hidden child shown",
         [](DisplayObject* layer) {
             DisplayObject* b = rect(layer, "b", 2, {200, 0, 10, 10}, 0x0000FF);
             b->setVisible(false);
             return b;
         },
         [](DisplayObject*, DisplayObject* b) { b->setVisible(true); }},
        {"mask set free",
         [](DisplayObject* layer) {
             DisplayObject* m = rect(layer, "m", 2, {200, 0, 10, 10}, 0x0000FF);
             layer->child("a")->setMask(m);
             return m;
         },
         [](DisplayObject* layer, DisplayObject*) { layer->child("a")->setMask(nullptr); }},
        {"child made under a hidden ancestor",
         [](DisplayObject* layer) {
             DisplayObject* g = layer->createChild("g", 2);
             g->createChild("p", 1);
             g->setVisible(false);
             return g;
         },
         [](DisplayObject*, DisplayObject* g) {
             rect(g->child("p"), "b", 1, {200, 0, 10, 10}, 0x0000FF);
             g->setVisible(true);
         }},
    };
    int depth = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayObject* layer = stage.root()->createChild("layer", depth++);
        layer->setY(100);
        rect(layer, "a", 1, {0, 0, 10, 10}, 0xFF0000);
        DisplayObject* part = c.hide(layer);
        frame();
        stage.pointerTargetAt({0, 0});  // measures the tree for the pointer as well
        ASSERT_EQ(px(image, 205, 105), kGreen);
        c.show(layer, part);
        frame();
        EXPECT_EQ(px(image, 205, 105), 0xFF0000FFu);
        EXPECT_EQ(stage.renderFull().pixel(205, 105) | 0xFF000000, 0xFF0000FFu);
        layer->remove();
        frame();
    }
}

TEST_F(Render, AMaskMovedWithItsHolderMovesTheWindowOfWhatItClipsElsewhere) {
    DisplayObject* content = rect(stage.root(), "content", 1, {0, 0, 200, 100}, 0x0000FF);
    DisplayObject* holder = stage.root()->createChild("holder", 2);
    DisplayObject* inner = holder->createChild("inner", 1);
    content->setMask(rect(inner, "mask", 1, {0, 0, 50, 100}, 0x000000));
    frame();
    ASSERT_EQ(px(image, 25, 50), 0xFF0000FFu);
    ASSERT_EQ(px(image, 125, 50), kGreen);
    holder->setX(100);
    frame();
    EXPECT_EQ(px(image, 25, 50), kGreen) << "the old window is cleared";
    EXPECT_EQ(px(image, 125, 50), 0xFF0000FFu) << "the new window is painted";
    EXPECT_EQ(image, stage.renderFull());
}

namespace {

// Whether a picture drawn at ratio 2 has detail of its own inside its 2 x 2 blocks, as a
// 1:1 picture blown up has not.
int blocksWithDetail(const QImage& image) {
    int detailed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb a = image.pixel(x, y);
            if (image.pixel(x + 1, y) != a || image.pixel(x, y + 1) != a || image.pixel(x + 1, y + 1) != a) ++detailed;
        }
    return detailed;
}

}  // namespace

// At ratio 2 the surface is drawn at full resolution: twice the pixels each way, lines on
// whole device pixels, text with detail inside each stage pixel.
TEST(RenderRatio, TwoDevicePixelsAStagePixelDrawnAtFullResolution) {
    Stage stage;
    stage.run([&] {
        rect(stage.root(), "line", 1, {10, 10, 100, 1}, 0x88BB00);
        auto* t = stage.root()->createTextField("t", 2, 10, 20, 200, 30);
        t->setFont(QStringLiteral("Microsoft YaHei"), 16);
        t->setText(QStringLiteral("Varnel房贷计算器"));
    });
    const QImage one = stage.renderFull(), two = stage.renderFull(2.0);
    EXPECT_EQ(two.size(), QSize(2 * Stage::kSurfaceWidth, 2 * Stage::kSurfaceHeight));
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    for (int y : {20, 21}) EXPECT_EQ(px(two, 50, y), 0xFF88BB00) << "the line covers two whole rows";
    EXPECT_EQ(px(two, 50, 19), kGreen);
    EXPECT_EQ(px(two, 50, 22), kGreen);
    const QImage text = two.copy(20, 40, 400, 60);
    EXPECT_GT(blocksWithDetail(text), 100) << "not a 1:1 picture blown up";
    EXPECT_EQ(blocksWithDetail(one.scaled(one.size() * 2).copy(20, 40, 400, 60)), 0);
}

// A panel at a half-pixel place moves its whole drawing onto the pixel grid: its one-pixel
// line lands on one column in full instead of two half-tone ones.
TEST(RenderRatio, ASnappingPanelKeepsItsLinesSharpAtHalfPixelPlaces) {
    for (const bool snaps : {false, true}) {
        Stage stage;
        stage.run([&] {
            auto* panel = stage.root()->createChild("panel", 1);
            panel->setPosition(40.5, 10);
            panel->setSnapsToDevicePixels(snaps);
            rect(panel, "edge", 1, {0, 0, 1, 50}, 0x000000);
        });
        // (At 1.5 a line one stage pixel wide is a device pixel and a half: never whole.)
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage image = stage.renderFull(ratio);
            int partial = 0;
            for (int x = 0; x < 120 * ratio; ++x) {
                const QRgb c = px(image, x, static_cast<int>(30 * ratio));
                if (c != kGreen && c != 0xFF000000) ++partial;
            }
            EXPECT_EQ(partial, snaps || ratio == 2.0 ? 0 : 2) << ratio;
        }
    }
}

// Over a clear backdrop nothing is painted where nothing is drawn, and an edge the
// drawing covers in part has the drawing's own colour, at less than full alpha: no blend
// with the key's green.
TEST(RenderRatio, AClearBackdropLeavesEdgesTheirOwnColour) {
    Stage stage;
    stage.setBackdrop(Stage::Backdrop::Clear);
    stage.run([&] {
        DisplayObject* o = stage.root()->createChild("box", 1);
        o->graphics().beginFill(0x88BB00);
        rounded(o->graphics(), 30.3, 30.3, 70.3, 70.3, 8);
        o->graphics().endFill();
    });
    const QImage image = stage.renderFull(2.0);
    EXPECT_EQ(qAlpha(image.pixel(10, 10)), 0);
    int partial = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) == 0 || qAlpha(c) == 255) continue;
            ++partial;
            // A faint pixel keeps few bits of its colour; those it keeps are the box's.
            if (qAlpha(c) < 64) continue;
            const QRgb own = qUnpremultiply(c);
            EXPECT_LE(channelDistance(own, 0xFF88BB00), 4) << x << "," << y;
        }
    EXPECT_GT(partial, 20) << "the rounded corners' antialiased rim";
}
