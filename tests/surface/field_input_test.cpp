// How input reaches a text field besides plain keys: the field's input mapping, a click
// that selects a placeholder, the X11 primary selection and middle-button paste, the
// right press that opens a menu, and an input method's composition.
#include "surface/stage.h"
#include "surface/text_field.h"

#include <gtest/gtest.h>

using surface::ClipboardMode;
using surface::Stage;
using surface::TextField;

namespace {

class FieldInput : public ::testing::Test {
protected:
    void SetUp() override {
        field = stage.root()->createTextField("field", 1, 10, 10, 116.5, 16);
        field->setKind(TextField::Kind::Input);
        field->setRestrict("0-9.");
        field->setOnChanged([this] { edits.push_back(field->text()); });
        other = stage.root()->createTextField("other", 2, 10, 50, 116.5, 16);
        other->setKind(TextField::Kind::Input);
    }
    void type(const QString& keys) {
        for (QChar c : keys) stage.keyPress(0, 0, QString(c));
    }
    // Stage point `x` pixels into the field's text, on its line.
    QPointF at(double x) const { return field->localToGlobal({2 + x, 8}); }
    void click(QPointF p, int modifiers = 0) {
        stage.pointerPress(p, modifiers);
        stage.pointerRelease(p);
    }

    Stage stage;
    TextField* field = nullptr;
    TextField* other = nullptr;
    std::vector<QString> edits;
};

// The mapping turns "x" into "1": it runs before the restriction on every way in.
TEST_F(FieldInput, TheInputMappingRunsBeforeTheRestrictionOnEveryWayIn) {
    field->setInputMapping([](const QString& s) { return QString(s).replace('x', '1'); });
    stage.setFocus(field);
    type("x2y");
    EXPECT_EQ(field->text(), "12") << "typed";
    stage.paste("xa.x");
    EXPECT_EQ(field->text(), "121.1") << "pasted";
    stage.setClipboardText("9x", ClipboardMode::Selection);
    stage.middlePress(at(100));
    EXPECT_EQ(field->text(), "121.191") << "middle-button paste";
    EXPECT_EQ(field->acceptedInput("ax\nx"), "11");
    EXPECT_EQ(edits.size(), 4u) << "each insertion is one user edit";
}

TEST_F(FieldInput, AClickSelectsAllOnlyWhileThePlaceholderRuleSaysSo) {
    field->setAlign(TextField::Align::Left);
    field->setSelectAllOnClick([this] { return field->text() == "0"; });
    field->setText("0");
    click(at(0));
    EXPECT_EQ(stage.focus(), field);
    EXPECT_EQ(field->selectedText(), "0");
    EXPECT_EQ(stage.clipboardText(ClipboardMode::Selection), "") << "no selection the user made";
    type("100");
    EXPECT_EQ(field->text(), "100");

    // A hand that shakes by less than a character keeps it selected; a real drag selects.
    field->setText("0");
    stage.pointerPress(at(1));
    stage.pointerMove(at(2));
    stage.pointerRelease(at(2));
    EXPECT_EQ(field->selectedText(), "0");

    field->setText("100");
    click(at(0));  // on other text the caret goes where the click is
    type("5");
    EXPECT_EQ(field->text(), "5100");
    click(at(0));
    click(at(100), Qt::ShiftModifier);
    EXPECT_EQ(field->selectedText(), "5100") << "shift still extends";
}

TEST_F(FieldInput, ASelectionTheUserMakesBecomesThePrimarySelection) {
    field->setAlign(TextField::Align::Left);
    field->setText("12345");
    stage.pointerPress(at(0));
    stage.pointerMove(at(200));
    EXPECT_EQ(stage.clipboardText(ClipboardMode::Selection), "") << "published on release";
    stage.pointerRelease(at(200));
    EXPECT_EQ(stage.clipboardText(ClipboardMode::Selection), "12345");

    stage.keyPress(Qt::Key_End);
    stage.keyPress(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(stage.clipboardText(ClipboardMode::Selection), "5");
    stage.keyPress(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(stage.clipboardText(ClipboardMode::Selection), "12345");
    EXPECT_EQ(stage.clipboardText(ClipboardMode::Clipboard), "") << "the ordinary clipboard is left alone";

    // Tabbing in selects the other field's text for typing over, not for the primary.
    other->setTabIndex(1);
    other->setText("77");
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(other->selectedText(), "77");
    EXPECT_EQ(stage.clipboardText(ClipboardMode::Selection), "12345");
}

TEST_F(FieldInput, AMiddlePressFocusesPutsTheCaretThereAndPastesThePrimarySelection) {
    field->setAlign(TextField::Align::Left);
    field->setText("1111");
    stage.setFocus(other);
    stage.setClipboardText("2a", ClipboardMode::Selection);
    stage.middlePress(at(0));
    EXPECT_EQ(stage.focus(), field);
    EXPECT_EQ(field->text(), "21111");
    EXPECT_EQ(field->caretIndex(), 1);
    EXPECT_EQ(edits, std::vector<QString>{"21111"});

    // Nowhere near a field, or onto a disabled one, it does nothing.
    stage.middlePress({600, 400});
    field->setEnabled(false);
    stage.middlePress(at(0));
    EXPECT_EQ(field->text(), "21111");
    EXPECT_EQ(edits.size(), 1u);
}

TEST_F(FieldInput, ARightPressFocusesTheFieldKeepsItsSelectionAndGivesItsMenu) {
    int built = 0;
    field->setContextMenu([&] {
        ++built;
        EXPECT_EQ(stage.focus(), field) << "the menu is built for a focused field";
        return surface::MenuItems{{"item", true, [] {}}};
    });
    field->setText("12345");
    stage.setFocus(other);
    EXPECT_EQ(stage.contextPress(at(5)).size(), 1u);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(stage.focus(), field);

    field->setSelection(1, 3);
    EXPECT_EQ(stage.contextPress(at(100)).size(), 1u);
    EXPECT_EQ(field->selectedText(), "23") << "a right press keeps the selection";
    EXPECT_TRUE(stage.contextPress({600, 400}).empty());
    EXPECT_EQ(field->selectedText(), "23") << "and so does one elsewhere";
}

TEST_F(FieldInput, ACompositionShowsAtTheCaretWithoutEnteringTheText) {
    field->setAlign(TextField::Align::Right);
    field->setText("12");
    stage.setFocus(field);
    stage.keyPress(Qt::Key_End);
    const QRectF before = field->caretRect();
    const double widthBefore = field->textWidth();
    EXPECT_NEAR(before.right(), field->fieldWidth() - 2, 2) << "right-aligned: the caret ends the text";
    EXPECT_NEAR(before.height(), field->lineHeight(), 0.01);

    field->setPreedit(QStringLiteral("ni"), 1);
    EXPECT_EQ(field->text(), "12");
    EXPECT_TRUE(edits.empty());
    EXPECT_GT(field->textWidth(), widthBefore) << "the composition is shown";
    EXPECT_LT(field->caretRect().x(), before.x()) << "the caret sits inside the composition";

    // The focus moving away ends it.
    stage.setFocus(other);
    EXPECT_EQ(field->preedit(), "");
    EXPECT_DOUBLE_EQ(field->textWidth(), widthBefore);
}

}  // namespace
