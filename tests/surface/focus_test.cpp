// Keyboard focus beyond text fields: controls in the tab order, keys going up from the
// focus, the key target, and key listeners that hear keys first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "surface/stage.h"
#include "surface/text_field.h"

namespace {

struct Focus : ::testing::Test {
    surface::Stage stage;
    std::string log;

    // A control that logs its focus changes and the keys it is offered, using `uses`.
    surface::DisplayObject* control(surface::DisplayObject* parent, const std::string& name, int depth, int tab,
                                    int uses = -1) {
        auto* c = parent->createChild(name, depth);
        c->setFocusable(true, tab);
        c->setOnFocusChanged([this, name](bool in) { log += (in ? "+" : "-") + name + " "; });
        c->setOnKey([this, name, uses](int key, int, const QString&) {
            log += name + "?" + std::to_string(key) + " ";
            return key == uses;
        });
        return c;
    }
};

TEST_F(Focus, TabMixesFieldsAndControlsByIndexAndTellsEachChange) {
    auto* panel = stage.root()->createChild("panel", 1);
    auto* field = panel->createTextField("field", 1, 0, 0, 50, 20);
    field->setKind(surface::TextField::Kind::Input);
    field->setTabIndex(2);
    auto* a = control(panel, "a", 2, 1);
    auto* b = control(panel, "b", 3, 2);  // a tie with the field: tree order
    auto* off = control(panel, "off", 4, 3);
    off->setEnabled(false);
    control(panel, "byClick", 5, -1);
    EXPECT_EQ(stage.focusOrder(), (std::vector<surface::DisplayObject*>{a, field, b}));
    EXPECT_EQ(stage.tabOrder(), std::vector<surface::TextField*>{field});

    stage.keyPress(Qt::Key_Tab);
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(stage.focus(), field);
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(stage.focusObject(), b);
    EXPECT_EQ(stage.focus(), nullptr) << "focus() names text fields only";
    EXPECT_EQ(log, "+a -a +b ");
    EXPECT_FALSE(stage.setFocusObject(off)) << "disabled";
    EXPECT_TRUE(stage.setFocusObject(panel->child("byClick")));
    panel->child("byClick")->setFocusable(false);
    EXPECT_EQ(stage.focusObject(), nullptr) << "made unfocusable, it drops the focus";
    EXPECT_FALSE(stage.setFocusObject(panel)) << "never made focusable";
}

TEST_F(Focus, KeysGoToListenersNewestFirstThenUpFromTheFocusOrTheKeyTarget) {
    auto* panel = control(stage.root(), "panel", 1, -1, Qt::Key_Return);
    auto* inner = control(panel, "inner", 1, -1, Qt::Key_Up);
    auto* other = control(stage.root(), "other", 2, -1);

    EXPECT_FALSE(stage.keyPress(Qt::Key_Return)) << "no focus, no key target";
    stage.setKeyTarget(inner);
    EXPECT_TRUE(stage.keyPress(Qt::Key_Return));
    EXPECT_EQ(log, "inner?16777220 panel?16777220 ");

    log.clear();
    stage.setFocusObject(other);
    log.clear();
    EXPECT_FALSE(stage.keyPress(Qt::Key_Return)) << "the focus's own ancestors only";
    EXPECT_EQ(log, "other?16777220 ");

    log.clear();
    auto* popUp = stage.root()->createChild("popUp", 3);
    stage.addKeyListener(
        [this](int key, int, const QString&) {
            log += "old ";
            return key == Qt::Key_Escape;
        },
        popUp);
    const auto newer = stage.addKeyListener([this](int key, int, const QString&) {
        log += "new ";
        return key == Qt::Key_F4;
    });
    EXPECT_TRUE(stage.keyPress(Qt::Key_Escape));
    EXPECT_EQ(log, "new old ");
    log.clear();
    stage.removeKeyListener(newer);
    stage.run([&] { popUp->remove(); });
    EXPECT_FALSE(stage.keyPress(Qt::Key_Escape));
    EXPECT_EQ(log, "other?16777216 ") << "the owner's death ended its listener";
}

}  // namespace
