// The window's shapes, its drag strip and the shell commands it obeys.

#include <QImage>
#include <QList>

#include <gtest/gtest.h>

#include "desktop_compositor.h"
#include "drag_strip.h"
#include "open_address.h"
#include "shell_command.h"
#include "surface/stage.h"
#include "surface_view.h"
#include "window_regions.h"

using namespace host;

namespace {
QVector<QRect> rects(const QRegion& r) { return QVector<QRect>(r.begin(), r.end()); }
}  // namespace

TEST(WindowRegions, RectanglesFollowFromThePanelSizes) {
    // Rectangles as left, top, right, bottom with right and bottom exclusive.
    EXPECT_EQ(rects(loadingRegion()), QVector<QRect>{QRect(QPoint(249, 187), QPoint(456, 232))});
    EXPECT_EQ(rects(inputOnlyRegion()), QVector<QRect>{QRect(QPoint(209, 0), QPoint(496, 447))});
    EXPECT_EQ(rects(fullRegion()), QVector<QRect>{QRect(0, 0, 706, 448)});

    const QRegion two = twoPanelsRegion();
    EXPECT_EQ(two, QRegion(0, 0, 288, 448).united(QRegion(288, 18, 418, 415)));
    EXPECT_TRUE(two.contains(QPoint(287, 447)));
    EXPECT_TRUE(two.contains(QPoint(705, 18)));
    EXPECT_TRUE(two.contains(QPoint(705, 432)));
    EXPECT_FALSE(two.contains(QPoint(705, 433)));
    EXPECT_FALSE(two.contains(QPoint(288, 17)));
}

TEST(DragStrip, BoundsAreExclusiveAndFollowTheInputPanel) {
    struct Case {
        int x, y;
        bool opened, drags;
    };
    const Case cases[] = {
        {209, 10, false, false}, {497, 10, false, false}, {300, 0, false, false}, {300, 50, false, false},
        {210, 1, false, true},   {496, 49, false, true},  {300, 10, true, false}, {287, 49, true, true},
        {0, 10, true, false},    {288, 10, true, false},  {1, 1, true, true},     {250, 10, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isInDragStrip(QPoint(c.x, c.y), c.opened), c.drags)
            << "x=" << c.x << " y=" << c.y << " opened=" << c.opened;
    }
}

TEST(ShellCommand, OnlyExactWordsAct) {
    struct Case {
        const char* command;
        const char* argument;
        ShellAction action;
    };
    const Case cases[] = {
        {"ffish_run", "min", ShellAction::Minimise},
        {"ffish_run", "close", ShellAction::Close},
        {"ffish_run", "loadEnd", ShellAction::ShowInputOnly},
        {"ffish_run", "open", ShellAction::ShowFull},
        {"ffish_run", "openEnd", ShellAction::ShowTwoPanels},
        {"ffish_run", "load", ShellAction::None},
        {"ffish_run", "startDrag", ShellAction::None},
        {"ffish_run", "stopDrag", ShellAction::None},
        {"ffish_run", "Min", ShellAction::None},
        {"ffish_run", "min ", ShellAction::None},
        {"ffish_run", "close\n", ShellAction::None},
        {"ffish_run", "", ShellAction::None},
        {"ffish_Run", "close", ShellAction::None},
        {"other", "close", ShellAction::None},
        {"", "open", ShellAction::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shellActionFor(QString::fromUtf8(c.command), QString::fromUtf8(c.argument)), c.action)
            << c.command << " / " << c.argument;
    }
}

TEST(OpenAddress, OnlyWebPagesAndLocalFilesReachTheBrowser) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"http://example.org/help", true},
        {"https://example.org/", true},
        {"HTTPS://example.org/", true},
        {"file:///usr/share/loancalc/help/index.html", true},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {"smb://host/share", false},
        {"http://", false},
        {"help/index.html", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isOpenableAddress(QUrl(QString::fromUtf8(c.address))), c.opens) << c.address;
    }
}

// A frame at ratio 2 over a clear backdrop: a stage pixel shows when the device pixel at
// its centre is at least half covered and not the key; a partly covered pixel is shown in
// the drawing's own colour, opaque, and an uncovered one black, never the key's green.
TEST(SeeThrough, CoverageDecidesWhatShowsAndEdgesKeepTheirColour) {
    QImage frame(8, 4, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2.0);
    frame.fill(Qt::transparent);
    const QRgb border = qPremultiply(qRgba(0x88, 0xBB, 0x00, 255));
    const QRgb rim = qPremultiply(qRgba(0x88, 0xBB, 0x00, 160)), faint = qPremultiply(qRgba(0x88, 0xBB, 0x00, 60));
    // Stage pixel (0, 0): covered; (1, 0): its centre device pixel (3, 1) a rim; (2, 0): only
    // faintly; (3, 0): the key itself, drawn opaque.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) frame.setPixel(x, y, border);
        for (int x = 2; x < 4; ++x) frame.setPixel(x, y, rim);
        for (int x = 4; x < 6; ++x) frame.setPixel(x, y, faint);
        for (int x = 6; x < 8; ++x) frame.setPixel(x, y, 0xFF00FF00);
    }
    EXPECT_EQ(host::opaquePixels(frame, QRect(0, 0, 4, 2)), QRegion(0, 0, 2, 1));
    host::showCoveredAsOpaque(frame, QRect(0, 0, 4, 2));
    const QRgb shown = frame.pixel(3, 1);
    EXPECT_EQ(qAlpha(shown), 255);
    EXPECT_NEAR(qRed(shown), 0x88, 1);  // the rim's own colour, to its rounding
    EXPECT_NEAR(qGreen(shown), 0xBB, 1);
    EXPECT_NEAR(qBlue(shown), 0x00, 1);
    EXPECT_EQ(frame.pixel(0, 3), 0xFF000000u) << "nothing drawn";
    for (int x = 0; x < 6; ++x) EXPECT_LT(qGreen(frame.pixel(x, 0)) - qRed(frame.pixel(x, 0)), 76) << x;
}

// The same kind of frame shown with its alpha on a compositing desktop: edges keep their
// coverage, only the key itself is made transparent.
TEST(SeeThrough, ATranslucentFrameLosesOnlyTheKey) {
    QImage frame(8, 2, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2.0);
    const QRgb rim = qPremultiply(qRgba(0x88, 0xBB, 0x00, 160)), nearKey = 0xFF00FE00;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) frame.setPixel(x, y, rim);
        for (int x = 2; x < 4; ++x) frame.setPixel(x, y, 0xFF00FF00);
        for (int x = 4; x < 6; ++x) frame.setPixel(x, y, nearKey);
        for (int x = 6; x < 8; ++x) frame.setPixel(x, y, 0xFF00FF00);
    }
    // Only stage pixels 0 to 2: the key at 3 is left for a later rectangle.
    host::clearKeyPixels(frame, QRect(0, 0, 3, 1));
    EXPECT_EQ(frame.pixel(1, 1), rim);
    EXPECT_EQ(frame.pixel(2, 0), 0u);
    EXPECT_EQ(frame.pixel(3, 1), 0u);
    EXPECT_EQ(frame.pixel(4, 0), nearKey);
    EXPECT_EQ(frame.pixel(6, 0), 0xFF00FF00u) << "outside the rectangle";
}

// The input shape on a window's device pixels: each edge rounded, so rectangles that meet
// in logical pixels still meet, without gaps or overlaps, at any ratio.
TEST(InputShape, LogicalRectanglesMeetOnDevicePixels) {
    const QRegion rows = QRegion(3, 1, 5, 1) + QRegion(2, 2, 7, 1) + QRegion(3, 3, 5, 1);
    const struct {
        qreal ratio;
        QRegion device;
    } cases[] = {
        {1.0, rows},
        {2.0, QRegion(6, 2, 10, 2) + QRegion(4, 4, 14, 2) + QRegion(6, 6, 10, 2)},
        // Rows 1, 2 and 3 begin at 1.5, 3 and 4.5 device pixels: 2, 3 and 5 once rounded.
        {1.5, QRegion(5, 2, 7, 1) + QRegion(3, 3, 11, 2) + QRegion(5, 5, 7, 1)},
    };
    for (const auto& c : cases) {
        const QRegion device = toDevicePixels(rows, c.ratio);
        EXPECT_EQ(device, c.device) << c.ratio;
        EXPECT_EQ(device.boundingRect(), toDevicePixels(rows.boundingRect(), c.ratio)) << c.ratio;
    }
}

// Switching the kind of window draws the frame again for it: a slanted edge over nothing
// keeps its partial coverage on a compositing desktop and is made opaque (or black where
// nothing is drawn) for the hard-edged shape, and back.
TEST(SeeThrough, TheViewDrawsEdgesForTheKindOfWindow) {
    surface::Stage stage;
    auto* wedge = stage.root()->createChild("wedge", 1);
    wedge->graphics().beginFill(0x88BB00);
    wedge->graphics().moveTo(10, 10);
    wedge->graphics().lineTo(60, 10);
    wedge->graphics().lineTo(10, 37);
    wedge->graphics().endFill();
    SurfaceView view(stage);
    const auto partlyCovered = [&view] {
        int n = 0;
        const QImage& frame = view.frame();
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 70; ++x) n += qAlpha(frame.pixel(x, y)) % 255 != 0;
        return n;
    };
    view.present();
    ASSERT_FALSE(view.translucent());
    EXPECT_EQ(partlyCovered(), 0);
    view.setTranslucent(true);
    EXPECT_GT(partlyCovered(), 20) << "the slanted edge keeps its coverage";
    EXPECT_EQ(view.frame().pixel(100, 100), 0u) << "nothing drawn is transparent";
    const QRegion opaque = view.opaqueRegion();
    view.setTranslucent(false);
    EXPECT_EQ(partlyCovered(), 0);
    EXPECT_EQ(view.frame().pixel(100, 100), 0xFF000000u);
    EXPECT_EQ(view.opaqueRegion(), opaque) << "what takes clicks is the same for both";
}
