// Panel backgrounds as window drag handles, and the result panel's clipping.
#include "surface/display_object.h"
#include "surface/stage.h"
#include "ui/dessin.h"
#include "ui/panel_a.h"
#include "ui/panel_b.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

// Presses and releases the pointer on a stage and checks which shell commands the panels send,
// then checks how the result panel is clipped. The fixture's handler records every command, build
// places a panel with a pressable control in it, and click sends press, move and release in that
// order. The typed tests run this once for each panel class, so both must behave alike as drag
// handles. The mask tests use stages of their own and look at the mask pointer, the pixels and the
// hit target.
class PanelDrag : public ::testing::Test {
protected:
    surface::Stage stage;
    // Every entry is the command and its argument joined by one space, in the order of arrival, so
    // comparing the list also checks the order.
    QStringList commands;
    surface::DisplayObject* panel = nullptr;
    // Both pointers stay null until build has run, so a test has to call it first.
    surface::DisplayObject* control = nullptr;
    int controlPresses = 0;

    void SetUp() override {
        stage.setShellCommandHandler(
            [this](const QString& cmd, const QString& arg) { commands << cmd + QLatin1Char(' ') + arg; });
    }

    // A panel at (10, 10) with a pressable control at (100, 100)-(150, 120) in it.
    template <class Panel>
    void build() {
        // The control is drawn in panel coordinates. With the panel at (10, 10) it covers 110 to
        // 160 by 110 to 130 on the stage, which is where clicks must aim.
        stage.run([&] {
            panel = stage.root()->createChild<Panel>("panel", 1);
            panel->setPosition(10, 10);
            control = panel->createChild("control", 5);
            vnl::Dessin::arrondisPlace(*control, 100, 100, 50, 20, 3, 0x88BB00, 100);
            control->setOnPress([this] { ++controlPresses; });
        });
    }

    // Takes stage coordinates. The move is sent even when press and release are the same point, so
    // each click also shows that moving adds no command of its own.
    void click(QPointF press, QPointF release) {
        stage.pointerPress(press);
        stage.pointerMove(release);
        stage.pointerRelease(release);
    }
};

using PanelTypes = ::testing::Types<vnl::panelA, vnl::panelB>;
template <class T>
class PanelDragTyped : public PanelDrag {};
TYPED_TEST_SUITE(PanelDragTyped, PanelTypes);

TYPED_TEST(PanelDragTyped, BackgroundPressStartsAndReleaseStopsTheWindowDrag) {
    // The explicit this-> is required since the base class depends on the type parameter, and the
    // word template since build is itself a template.
    this->template build<TypeParam>();
    const QString ff = QStringLiteral("ffish_run ");
    // Between controls, on the face that covers the green edge layer.
    this->click({60, 300}, {60, 300});
    EXPECT_EQ(this->commands, QStringList({ff + "startDrag", ff + "stopDrag"}));

    // On the one-pixel edge, released far outside the panel.
    this->commands.clear();
    // Stage x 10.5 is panel x 0.5, inside the edge column. The release lies beyond the right side
    // of both panels, at 296 and 450, so the stop command must follow the press and not the object
    // under the pointer.
    this->click({10.5, 200}, {700, 440});
    EXPECT_EQ(this->commands, QStringList({ff + "startDrag", ff + "stopDrag"}));
}

TYPED_TEST(PanelDragTyped, PressOnAControlDoesNotDrag) {
    this->template build<TypeParam>();
    this->click({135, 120}, {135, 120});  // control at panel (100..150, 100..120)
    // The control takes the press for itself: it counts one, and the background behind it must not
    // see the same press and start a drag.
    EXPECT_EQ(this->controlPresses, 1);
    EXPECT_TRUE(this->commands.isEmpty()) << this->commands.join(QLatin1Char('|')).toStdString();
}

TYPED_TEST(PanelDragTyped, PressOutsideThePanelDoesNotDrag) {
    this->template build<TypeParam>();
    // This point lies to the right of both panel widths, so one position serves for both types.
    this->click({600, 440}, {600, 440});
    EXPECT_TRUE(this->commands.isEmpty());
}

TEST(ResultPanelMask, ClipsWithTheParentsMaskMadeBeforeOrAfterIt) {
    for (bool maskFirst : {true, false}) {
        surface::Stage stage;
        vnl::panelB* b = nullptr;
        surface::DisplayObject* mask = nullptr;
        stage.run([&] {
            auto* mainUI = stage.root()->createChild("mainUI", 1);
            // Runs before or after the panel is created, depending on the loop. The panel must
            // therefore also pick up a "mask" sibling that does not exist yet at its own creation.
            auto makeMask = [&] {
                mask = mainUI->createChild("mask", 25);
                mask->setPosition(333.95, 9.15);
                vnl::Dessin::arrondisPlace(*mask, 0, 0, 536.9, 431.95, 0, 0x000000, 100);
            };
            if (maskFirst) makeMask();
            b = mainUI->createChild<vnl::panelB>("panelB", 1);
            b->setPosition(0, 18.15);
            if (!maskFirst) makeMask();
        });
        SCOPED_TRACE(maskFirst ? "mask made first" : "mask made after the panel");
        EXPECT_EQ(b->mask(), mask);
        // Left of the mask's window the panel shows nothing; right of it, its edge.
        const QImage img = stage.renderFull();
        // The mask's window starts at x 333.95. Column 100 lies before it and shows the
        // background; column 439, the last of a panel 440 wide, lies within it and shows the edge.
        EXPECT_EQ(img.pixel(100, 200) & 0xFFFFFF, 0x00FF00u);
        EXPECT_EQ(img.pixel(439, 200) & 0xFFFFFF, 0x88BB00u);
        // And the hidden part takes no press.
        EXPECT_EQ(stage.pointerTargetAt({100, 200}), nullptr);
    }
}

TEST(ResultPanelMask, WithoutAParentMaskThePanelIsNotClipped) {
    surface::Stage stage;
    vnl::panelB* b = nullptr;
    stage.run([&] { b = stage.root()->createChild<vnl::panelB>("panelB", 1); });
    // No "mask" child exists next to the panel, so the pointer stays null and the far left column
    // is painted as usual.
    EXPECT_EQ(b->mask(), nullptr);
    EXPECT_EQ(stage.renderFull().pixel(0, 200) & 0xFFFFFF, 0x88BB00u);
}

}  // namespace
