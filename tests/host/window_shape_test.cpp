// The window's shapes, its drag strip and the shell commands it obeys.

#include <QList>

#include <gtest/gtest.h>

#include "drag_strip.h"
#include "open_address.h"
#include "shell_command.h"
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
