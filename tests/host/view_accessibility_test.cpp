// The view as assistive technology meets it: a pane whose children are the stage's
// described objects, placed on the screen where the view shows them, and only those the
// window's shape lets through.

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

#include "surface/accessible.h"
#include "surface/display_object.h"
#include "surface/stage.h"
#include "surface_view.h"

namespace {

using host::SurfaceView;

surface::DisplayObject& button(surface::Stage& stage, const char* name, int depth, double x, double y) {
    surface::DisplayObject& b = *stage.root()->createChild(name, depth);
    b.setPosition(x, y);
    b.graphics().beginFill(0x88BB00);
    b.graphics().drawRect(0, 0, 40, 20);
    b.graphics().endFill();
    b.setAccessible({.role = surface::Role::Button, .name = [name] { return QString::fromUtf8(name); }});
    return b;
}

TEST(ViewAccessibility, TheViewIsAPaneOfTheDescribedObjectsWhereTheScreenShowsThem) {
    surface::Stage stage;
    button(stage, "left", 1, 10, 10);
    button(stage, "right", 2, 600, 400);
    QWidget window;
    auto* view = new SurfaceView(stage, &window);
    window.move(100, 50);
    window.show();
    stage.run([] {});

    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->role(), QAccessible::Pane);
    ASSERT_EQ(pane->childCount(), 2);
    QAccessibleInterface* left = pane->child(0);
    EXPECT_EQ(left->text(QAccessible::Name), QStringLiteral("left"));
    EXPECT_EQ(left->parent(), pane);
    EXPECT_EQ(pane->indexOfChild(pane->child(1)), 1);
    const QPoint origin = view->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(left->rect(), QRect(origin + QPoint(10, 10), QSize(40, 20)));
    EXPECT_EQ(pane->childAt(origin.x() + 620, origin.y() + 410), pane->child(1));

    // A window shaped to its left part shows the left button alone.
    window.setMask(QRegion(0, 0, 300, 300));
    EXPECT_EQ(pane->childCount(), 1);
    EXPECT_EQ(pane->child(0)->text(QAccessible::Name), QStringLiteral("left"));
}

}  // namespace
