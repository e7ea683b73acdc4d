// The window's shapes, its drag strip and the shell commands it obeys.

#include <QImage>
#include <QList>

#include <gtest/gtest.h>

#include "drag_strip.h"
#include "open_address.h"
#include "shell_command.h"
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
