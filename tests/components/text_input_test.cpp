// The forms' numeric text input, driven by synthetic pointer and key input.
#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <string>

#include "components/text_input.h"
#include "forms/rules/amount_field.h"
#include "surface/stage.h"
#include "support/pixels.h"
#include "surface/text_field.h"

using surface::ClipboardMode;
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

    // The forms' amount rule on `f`.
    static void amountRule(textInput* f) {
        f->setEditRule(
            [](const QString& edited, const QString& oldVal) {
                return QString::fromStdString(
                    vnl::forms::amountFieldText(edited.toStdString(), oldVal.toStdString()));
            },
            nullptr);
    }
    // The labels of a menu with the enabled ones marked "+".
    static QStringList shown(const surface::MenuItems& items) {
        QStringList out;
        for (const surface::MenuItem& i : items) out << i.label + (i.enabled ? "+" : "");
        return out;
    }
    static void choose(surface::Stage& s, const surface::MenuItems& items, const QString& label) {
        for (const surface::MenuItem& i : items)
            if (i.label == label) return s.run(i.run);
        ADD_FAILURE() << "no item " << label.toStdString();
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

TEST_F(TextInput, AClickIntoAZeroSelectsItSoThatTypingReplacesIt) {
    amountRule(field);
    field->setText(QStringLiteral("0"));
    click({160, 109});
    type("100");
    EXPECT_EQ(field->text(), "100");

    // Any other text takes the caret where the click is (the right end here).
    click({219, 109});
    type("5");
    EXPECT_EQ(field->text(), "1,005");
    // Deleting down to a 0 and clicking again selects that 0 too.
    field->setText(QStringLiteral("0"));
    click({160, 109});
    EXPECT_EQ(field->input()->selectedText(), "0");
}

TEST_F(TextInput, FullWidthDigitsAndPointsCountAsTheirAsciiForms) {
    amountRule(field);
    stage.setFocus(field->input());
    type(QStringLiteral("８９。５"));
    EXPECT_EQ(field->text(), "89.5");

    field->setText(QString());
    stage.paste(QStringLiteral("２００００。５"));
    EXPECT_EQ(field->text(), "20,000.5");
    field->setText(QString());
    stage.paste(QStringLiteral("１，２３４．５"));
    EXPECT_EQ(field->text(), "1,234.5") << "the full-width comma goes like an ASCII one";

    // A rate field: the ideographic full stop is its point, never dropped.
    other->setText(QString());
    amountRule(other);
    stage.setFocus(other->input());
    type(QStringLiteral("3。1"));
    EXPECT_EQ(other->text(), "3.1");
    type(QStringLiteral("０"));
    EXPECT_EQ(other->text(), "3.10");
}

TEST_F(TextInput, RegroupingKeepsTheCaretAfterTheSameDigit) {
    amountRule(field);
    stage.setFocus(field->input());
    type("1234567");
    EXPECT_EQ(field->text(), "1,234,567");
    for (int i = 0; i < 3; ++i) stage.keyPress(Qt::Key_Left);  // before 567
    type("8");
    EXPECT_EQ(field->text(), "12,348,567");
    EXPECT_EQ(field->input()->caretIndex(), 7) << "after the 8, before 567";
    type("9");
    EXPECT_EQ(field->text(), "123,489,567");
    EXPECT_EQ(field->input()->caretIndex(), 8) << "after the 9, before 567";

    stage.keyPress(Qt::Key_Home);
    stage.keyPress(Qt::Key_Delete);
    EXPECT_EQ(field->text(), "23,489,567");
    EXPECT_EQ(field->input()->caretIndex(), 0);
    stage.keyPress(Qt::Key_End);
    stage.keyPress(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "2,348,956");
    EXPECT_EQ(field->input()->caretIndex(), 9);

    // A dropped leading zero: the caret stays before the digit it stood before.
    field->setText(QStringLiteral("5"));
    stage.keyPress(Qt::Key_Home);
    type("0");
    EXPECT_EQ(field->text(), "5");
    EXPECT_EQ(field->input()->caretIndex(), 0);
}

// Beside a grouping comma a deletion takes the figure beyond it, as a spreadsheet's grouped
// input does, and every further press takes one more figure.
TEST_F(TextInput, BackspaceAndDeleteBesideACommaTakeTheFigureBeyondIt) {
    amountRule(field);
    const struct {
        const char* what;
        int caret;
        int key;
        const char* text;
        int caretAfter;
    } cases[] = {
        {"Backspace after a comma", 6, Qt::Key_Backspace, "123,567", 4},
        {"Delete before a comma", 5, Qt::Key_Delete, "123,467", 5},
        {"Backspace after the first comma", 2, Qt::Key_Backspace, "234,567", 0},
        {"Backspace after a figure", 5, Qt::Key_Backspace, "123,567", 4},
        {"Delete before a figure", 6, Qt::Key_Delete, "123,467", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText(QStringLiteral("1,234,567"));
        stage.setFocus(field->input());
        field->input()->setSelection(c.caret, c.caret);
        stage.keyPress(c.key);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->input()->caretIndex(), c.caretAfter);
    }
    // Backspace held down from 1,234,|567 empties the figures before the caret.
    field->setText(QStringLiteral("1,234,567"));
    field->input()->setSelection(6, 6);
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        stage.keyPress(Qt::Key_Backspace);
        seen << field->text();
    }
    EXPECT_EQ(seen, (QStringList{"123,567", "12,567", "1,567", "567"}));
}

// A paste that is no number is refused whole, and the field says why under itself for a
// moment; the next paste, edit or the time clears it.
TEST_F(TextInput, ARefusedPasteChangesNothingAndSaysWhy) {
    surface::ManualClock clock;
    stage.setClock(clock.source());
    amountRule(field);
    field->setPasteRule([](const QString& pasted, const QString& wouldBe) {
        return QString::fromStdString(vnl::forms::amountPasteRefusal(pasted.toStdString(), wouldBe.toStdString()));
    });
    field->setText(QStringLiteral("2,000"));
    stage.setFocus(field->input());
    field->input()->setSelection(0, 5);
    stage.paste(QStringLiteral("1e5"));
    EXPECT_EQ(field->text(), "2,000");
    ASSERT_NE(field->refusalTip(), nullptr);
    EXPECT_TRUE(stage.dump().contains(vnl::forms::kPasteNotANumber)) << stage.dump().toStdString();
    EXPECT_GT(field->refusalTip()->localToGlobal({0, 0}).y(), field->localToGlobal({0, 0}).y()) << "under the field";
    clock.advance(vnl::components::textInput::kRefusalShowsMs - 100);
    stage.tick();
    EXPECT_NE(field->refusalTip(), nullptr);
    clock.advance(200);
    stage.tick();
    EXPECT_EQ(field->refusalTip(), nullptr);

    stage.paste(QStringLiteral("1234567890123456"));
    EXPECT_EQ(field->text(), "2,000");
    EXPECT_TRUE(stage.dump().contains(vnl::forms::kPasteTooLarge));
    stage.paste(QStringLiteral("１２，５００"));
    EXPECT_EQ(field->text(), "12,500") << "a number in full-width figures is a number";
    EXPECT_EQ(field->refusalTip(), nullptr);
}

TEST_F(TextInput, TheRightClickMenuOffersWhatCanBeDone) {
    amountRule(field);
    field->setText(QStringLiteral("1,234"));
    stage.setClipboardText(QStringLiteral("abc"));
    const QPointF p{160, 109};
    // An unfocused field: the press focuses it; nothing selected, nothing to paste.
    EXPECT_EQ(shown(stage.contextPress(p)), (QStringList{"剪切", "复制", "粘贴", "全选+"}));
    EXPECT_EQ(stage.focus(), field->input());

    choose(stage, stage.contextPress(p), "全选");
    EXPECT_EQ(field->input()->selectedText(), "1,234");
    EXPECT_EQ(stage.clipboardText(ClipboardMode::Selection), "1,234");
    EXPECT_EQ(shown(stage.contextPress(p)), (QStringList{"剪切+", "复制+", "粘贴", "全选"}));
    choose(stage, stage.contextPress(p), "复制");
    EXPECT_EQ(stage.clipboardText(), "1,234");

    // Pasting runs the mapping and the amount rule, like typing.
    stage.setClipboardText(QStringLiteral("５００００"));
    field->input()->setSelection(0, 0);
    EXPECT_EQ(shown(stage.contextPress(p)), (QStringList{"剪切", "复制", "粘贴+", "全选+"}));
    choose(stage, stage.contextPress(p), "粘贴");
    EXPECT_EQ(field->text(), "500,001,234");

    field->input()->setSelection(0, 3);
    choose(stage, stage.contextPress(p), "剪切");
    EXPECT_EQ(stage.clipboardText(), "500");
    EXPECT_EQ(field->text(), "1,234");
    EXPECT_EQ(field->oldVal(), "1,234") << "a cut is a user edit";

    // A disabled field offers nothing: it holds no selection and takes no edits.
    field->isEnabled(false);
    EXPECT_TRUE(stage.contextPress(p).empty());
}

TEST_F(TextInput, AMiddleClickPastesThePrimarySelectionThroughTheRule) {
    amountRule(field);
    field->setText(QStringLiteral("0"));
    stage.setClipboardText(QStringLiteral("１２，０００"), ClipboardMode::Selection);
    stage.middlePress({160, 109});
    EXPECT_EQ(stage.focus(), field->input());
    EXPECT_EQ(field->text(), "12,000") << "it replaces the 0, as typing does after a click";
    EXPECT_EQ(field->oldVal(), "12,000");
    // Into other text it goes where the press is: here before the digits.
    stage.setClipboardText(QStringLiteral("3"), ClipboardMode::Selection);
    stage.middlePress({110, 109});
    EXPECT_EQ(field->text(), "312,000");
    EXPECT_EQ(field->input()->caretIndex(), 1) << "after what was pasted";
}

// The digits stand in the middle of the white box, with the caret along them: as much
// room above them as below, at 1 and 2 device pixels a stage pixel.
TEST_F(TextInput, DigitsAndCaretStandInTheMiddleOfTheBox) {
    field->setText("1234567890");
    const QRectF box = field->box()->bounds(stage.root());
    // Inside the one-pixel bevel.
    const QRectF white = box.adjusted(1, 1, -1, -1);
    auto digits = [&](int ratio) {
        const QImage img = stage.renderFull(ratio);
        return uitest::inkRows(img, QRect(static_cast<int>(std::ceil(white.left() * ratio)),
                                          static_cast<int>(white.top() * ratio), static_cast<int>(white.width() * ratio),
                                          static_cast<int>(std::ceil(white.height() * ratio))));
    };
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        const auto [top, bottom] = digits(ratio);
        ASSERT_GE(top, 0) << "no digits drawn";
        const double above = top - white.top() * ratio, below = white.bottom() * ratio - (bottom + 1);
        EXPECT_LE(std::abs(above - below), ratio) << above << " free above the digits, " << below << " below";
    }
    const auto [top, bottom] = digits(1);
    click(field->input()->localToGlobal({100, 8}));
    ASSERT_TRUE(field->input()->hasFocus());
    const QRectF caret = field->input()->caretRect().translated(field->input()->localToGlobal({0, 0}));
    EXPECT_LE(caret.top(), top + 0.5);
    EXPECT_GE(caret.bottom(), bottom + 0.5);
    EXPECT_TRUE(box.contains(caret)) << "the caret leaves the box";
}

// A narrow field is drawn to its width: box, glow and text area all end where the box
// does, the text keeps its right edge inside it, and nothing is scaled.
TEST_F(TextInput, ANarrowFieldIsDrawnToItsWidthNotSqueezed) {
    const QRectF wide = field->box()->bounds(field);
    const double wideOverrun = field->input()->x() + field->input()->fieldWidth() - wide.right();
    const QRectF glowWide = field->focusGlow()->bounds(field);
    stage.run([&] { field->wid(52); });
    const QRectF box = field->box()->bounds(field);
    EXPECT_NEAR(box.width(), 52, 1.5);
    EXPECT_NEAR(box.left(), wide.left(), 0.5) << "it keeps its left edge";
    EXPECT_DOUBLE_EQ(field->scaleX(), 1);
    const surface::TextField& text = *field->input();
    EXPECT_LE(text.x() + text.fieldWidth() - box.right(), wideOverrun + 0.01)
        << "the text area ends where it ends in a full field";
    EXPECT_GT(text.fieldWidth(), 40);
    const QRectF glow = field->focusGlow()->bounds(field);
    EXPECT_NEAR(glow.width() / glowWide.width(), 52 / wide.width(), 0.02) << "the glow follows the box";

    // Typed digits still show, at their full size, inside the box.
    stage.run([&] { field->setText(QStringLiteral("1.5")); });
    const QImage img = stage.renderFull();
    int ink = 0;
    // Inside the bevel only: its dark edge is no digit.
    for (int x = 103 + static_cast<int>(box.left()); x < 97 + static_cast<int>(box.right()); ++x)
        for (int y = 103 + static_cast<int>(box.top()); y < 97 + static_cast<int>(box.bottom()); ++y)
            if (((uitest::rgbAt(img, x, y) >> 8) & 0xFF) < 0xA0) ++ink;
    EXPECT_GT(ink, 10) << "the digits are painted";
}

}  // namespace
