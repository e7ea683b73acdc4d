// The forms' numeric text input, driven by synthetic pointer and key input.
#include <gtest/gtest.h>

#include "components/text_input.h"
#include "surface/stage.h"
#include "surface/text_field.h"

using vnl::components::textInput;

namespace {

class TextInput : public testing::Test {
protected:
    void SetUp() override {
        stage.run([&] {
            field = stage.root()->createChild<textInput>("_textinput", 1);
            field->setPosition(100, 100);
            field->tabInx(1);
            other = stage.root()->createChild<textInput>("other", 2);
            other->setPosition(100, 140);
            other->tabInx(2);
        });
    }
    void type(const QString& keys) {
        for (QChar c : keys) stage.keyPress(0, 0, QString(c));
    }
    void click(QPointF p) {
        stage.pointerMove(p);
        stage.pointerPress(p);
        stage.pointerRelease(p);
    }

    surface::Stage stage;
    textInput* field = nullptr;
    textInput* other = nullptr;
};

TEST_F(TextInput, TakesDigitsAndPointsOnlyAndGlowsWhileFocused) {
    EXPECT_FALSE(field->focusGlow()->visible());
    click({160, 109});
    ASSERT_EQ(stage.focus(), field->input());
    EXPECT_TRUE(field->focusGlow()->visible());
    type("a1.b2x.");
    EXPECT_EQ(field->text(), "1.2.");

    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(stage.focus(), other->input());
    EXPECT_FALSE(field->focusGlow()->visible());
    EXPECT_TRUE(other->focusGlow()->visible());
}

TEST_F(TextInput, ADisabledInputCannotBeFocusedAndIsGreyed) {
    stage.setFocus(field->input());
    field->isEnabled(false);
    EXPECT_EQ(stage.focus(), nullptr) << "disabling drops the focus";
    EXPECT_EQ(field->input()->color(), 0xCCCCCCu);
    EXPECT_DOUBLE_EQ(field->box()->alpha(), 60);

    click({160, 109});
    EXPECT_EQ(stage.focus(), nullptr);
    EXPECT_EQ(stage.pointerTargetAt({160, 109}), field) << "the control swallows the pointer";
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(stage.focus(), other->input()) << "tabbing passes it by";

    field->isEnabled(true);
    EXPECT_EQ(field->input()->color(), 0x000000u);
    EXPECT_DOUBLE_EQ(field->box()->alpha(), 100);
    stage.keyPress(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(stage.focus(), field->input());
}

TEST_F(TextInput, ProgramTextBecomesTheTextARejectedEditReturnsTo) {
    // A rule that turns a second point away, as the forms' rule does.
    int edits = 0;
    field->setEditRule(
        [](const QString& edited, const QString& oldVal) { return edited.count('.') > 1 ? oldVal : edited; },
        [&](const QString&) { ++edits; });
    field->setText(QStringLiteral("7.20"));
    stage.setFocus(field->input());
    type(".");
    EXPECT_EQ(field->text(), "7.20") << "also on the first keystroke";

    stage.keyPress(Qt::Key_End);
    type("5");
    EXPECT_EQ(field->text(), "7.205");
    // A band rule or a rate pick puts a new rate in: a stray point must bring that back,
    // not the rate typed before it.
    field->setText(QStringLiteral("4.90"));
    type(".");
    EXPECT_EQ(field->text(), "4.90");
    EXPECT_EQ(field->oldVal(), "4.90");
    EXPECT_EQ(edits, 3);
}

TEST_F(TextInput, RegroupingKeepsTheCaretAtItsDistanceFromTheEnd) {
    field->setEditRule(
        [](const QString& edited, const QString&) {
            QString digits = edited;
            digits.remove(',');
            for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, ',');
            return digits;
        },
        nullptr);
    stage.setFocus(field->input());
    type("12345");
    EXPECT_EQ(field->text(), "12,345");
    for (int i = 0; i < 3; ++i) stage.keyPress(Qt::Key_Left);
    type("9");
    EXPECT_EQ(field->text(), "129,345");
    EXPECT_EQ(field->input()->caretIndex(), 4) << "typing goes on before 345";
}

}  // namespace
