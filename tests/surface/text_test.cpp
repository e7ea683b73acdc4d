// Text fields: typing rules, caret and selection, paste, edit and focus callbacks,
// tab order, measures and fonts.
#include "surface/stage.h"
#include "surface/text_field.h"

#include <QFontInfo>

#include <functional>

#include <gtest/gtest.h>

using surface::Stage;
using surface::TextField;

namespace {

// Feeds text fields through a Stage as a host would: keys, pasted text and pointer events enter at
// the stage, and the checks read back the text, caret, selection, focus or measures. The fixture
// gives each test its own stage; input() puts an editable field on the root, and type() sends
// characters to whichever field has the focus. A test that types therefore has to focus a field
// first. Tests that need a static or dynamic field call createTextField on the root directly.
// Callbacks record into counters or log strings, so both the number and the order of calls can be
// checked.
class Text : public ::testing::Test {
protected:
    // The depth is the key: a second field at the same depth replaces the first. Fields are 16
    // high, so those a test keeps side by side are placed 20 apart and a pointer press hits just
    // one.
    TextField* input(const char* name, int depth, double y = 0) {
        TextField* t = stage.root()->createTextField(name, depth, 3.15, y, 116.5, 16);
        t->setKind(TextField::Kind::Input);
        return t;
    }
    // Key code 0 with a text makes each character an ordinary typed key. One keyPress per
    // character matters to tests that count edits: "1234" is four edits, where one paste is a
    // single edit.
    void type(const QString& keys) {
        for (QChar c : keys) stage.keyPress(0, 0, QString(c));
    }
    Stage stage;
};

}  // namespace

TEST_F(Text, RestrictionAcceptsOnlyItsCharacters) {
    struct Case {
        const char* restrict;
        const char* typed;
        const char* kept;
    };
    // The doubled backslash is C++ escaping; the field receives \-0-9. In "a-z^q" the caret
    // switches from adding to excluding, so "quiz" loses only its q.
    const Case cases[] = {
        {"0-9.", "1a2.b3..", "12.3.."},  // the field itself lets several points through
        {"0-9.", "xyz", ""},
        {"", "a1-", "a1-"},          // no restriction
        {"^0-9", "a1b2", "ab"},      // everything but digits
        {"a-z^q", "quiz", "uiz"},    // range minus one letter
        {"\\-0-9", "-1-2", "-1-2"},  // escaped minus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restrict);
        // Each pass replaces the field at depth 1, so the text starts empty and no restriction is
        // carried over.
        TextField* t = input("t", 1);
        t->setRestrict(QString::fromUtf8(c.restrict));
        stage.setFocus(t);
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(t->text(), QString::fromUtf8(c.kept));
    }
}

TEST_F(Text, EditCallbackFiresForUserEditsOnlyAndMayRewriteTheText) {
    TextField* t = input("t", 1);
    t->setRestrict("0-9.");
    int edits = 0;
    // The handler calls setText itself. This ends only because program text does not count as an
    // edit; otherwise the handler would call itself without end.
    t->setOnChanged([&] {
        ++edits;
        // A grouping rule such as the forms apply: 1234 -> 1,234.
        QString digits = t->text();
        // The old comma has to go before regrouping: typing 5 after "1,234" gives "1,2345", which
        // becomes "12345" and then "12,345".
        digits.remove(',');
        if (digits.size() > 3) digits.insert(digits.size() - 3, ',');
        // The comma is outside the "0-9." restriction and still arrives, because the restriction
        // filters what the user enters and not what the program sets.
        t->setText(digits);
    });
    t->setText("0");
    EXPECT_EQ(edits, 0) << "program text is not an edit";
    stage.setFocus(t);
    // With the "0" selected, the first digit replaces it, so the text goes 1, 12, 123, 1,234 with
    // no leading zero.
    t->setSelection(0, 1);
    type("1234");
    EXPECT_EQ(edits, 4);
    EXPECT_EQ(t->text(), "1,234");
    EXPECT_EQ(t->caretIndex(), 5) << "the caret stays at the end after the rewrite";
    type("5");
    EXPECT_EQ(t->text(), "12,345");
    type("x");
    EXPECT_EQ(edits, 5) << "a rejected key is no edit";
}

TEST_F(Text, CaretSelectionAndDeletingKeys) {
    TextField* t = input("t", 1);
    t->setText("12345");
    stage.setFocus(t);
    t->setSelection(5, 5);
    stage.keyPress(Qt::Key_Left);
    stage.keyPress(Qt::Key_Left);
    EXPECT_EQ(t->caretIndex(), 3);
    // Backspace takes the character before the caret, here the 3 at index 2, and moves the caret
    // to 2. Delete then takes the 4 after the caret and leaves the caret where it is.
    stage.keyPress(Qt::Key_Backspace);
    EXPECT_EQ(t->text(), "1245");
    stage.keyPress(Qt::Key_Delete);
    EXPECT_EQ(t->text(), "125");
    EXPECT_EQ(t->caretIndex(), 2);
    // Shift keeps the anchor at 2 while the caret goes to 0, so "12" is selected and the next
    // Backspace removes both characters at once.
    stage.keyPress(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(t->selectedText(), "12");
    stage.keyPress(Qt::Key_Backspace);
    EXPECT_EQ(t->text(), "5");
    stage.keyPress(Qt::Key_End);
    EXPECT_EQ(t->caretIndex(), 1);
    stage.keyPress(Qt::Key_Right);
    EXPECT_EQ(t->caretIndex(), 1) << "stays at the end";
    stage.keyPress(Qt::Key_Left, Qt::ShiftModifier);
    type("9");
    EXPECT_EQ(t->text(), "9") << "typing replaces the selection";
    stage.keyPress(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(t->selectedText(), "9");
    stage.keyPress(Qt::Key_Backspace);
    // The first Backspace removes the selected "9"; this one meets an empty text and must change
    // nothing.
    stage.keyPress(Qt::Key_Backspace);
    EXPECT_EQ(t->text(), "");
}

TEST_F(Text, PointerPlacesTheCaretAndDragsASelection) {
    TextField* t = input("t", 1);
    t->setAlign(TextField::Align::Left);
    t->setText("123456");
    // Local x 2 is at the left edge, before the first digit, and y 8 is half the height. The
    // conversion is needed because the field itself sits at x 3.15.
    QPointF origin = t->localToGlobal({2, 8});
    stage.pointerPress(origin);
    EXPECT_EQ(stage.focus(), t);
    EXPECT_EQ(t->caretIndex(), 0);
    // 200 is beyond the field's width of 116.5, so the drag has to go on selecting after the
    // pointer leaves the field.
    stage.pointerMove(origin + QPointF(200, 0));
    stage.pointerRelease(origin + QPointF(200, 0));
    EXPECT_EQ(t->selectedText(), "123456");
    // A plain click drops the selection and sets the caret back to 0, which becomes the anchor for
    // the shift-press that follows.
    stage.pointerPress(origin);
    stage.pointerRelease(origin);
    stage.pointerPress(origin + QPointF(100, 0), Qt::ShiftModifier);
    stage.pointerRelease(origin + QPointF(100, 0));
    EXPECT_EQ(t->selectedText(), "123456") << "shift-press extends from the caret";
    stage.pointerPress({600, 400});  // elsewhere: the field loses the focus
    EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(Text, PasteIsFilteredAndLimitedAndCountsAsAnEdit) {
    TextField* t = input("t", 1);
    t->setRestrict("0-9.");
    t->setMaxChars(6);
    int edits = 0;
    t->setOnChanged([&] { ++edits; });
    stage.setFocus(t);
    // Filtering comes before the length limit: the restriction leaves "1234.56789", and the first
    // six characters of that are "1234.5". Cutting first would keep only "123".
    stage.paste("1a2,3\n4.5x6789");
    EXPECT_EQ(t->text(), "1234.5");
    EXPECT_EQ(edits, 1);
    // No character fits, so the text is unchanged and the edit callback stays silent.
    stage.paste("7");
    EXPECT_EQ(t->text(), "1234.5") << "full";
    EXPECT_EQ(edits, 1);
    // The end index is exclusive: 0 to 4 covers "1234" and leaves the point in place.
    t->setSelection(0, 4);
    EXPECT_EQ(stage.cutSelection(), "1234");
    EXPECT_EQ(t->text(), ".5");
    EXPECT_EQ(edits, 2);
}

TEST_F(Text, FocusCallbacksAndTabOrder) {
    TextField* a = input("a", 1, 0);
    TextField* b = input("b", 2, 20);
    TextField* c = input("c", 3, 40);
    TextField* out = input("out", 4, 60);  // not in the tab order
    // The indexes run against creation order, so the expected order b, a, c can only come from
    // them. The field without an index is left out.
    a->setTabIndex(2);
    b->setTabIndex(1);
    c->setTabIndex(3);
    (void)out;
    std::string log;
    for (TextField* f : {a, b, c}) {
        std::string n = f->name();
        // The name is captured by value because n ends with each pass of the loop, while log is
        // shared by all three fields.
        f->setOnFocusIn([&log, n] { log += "+" + n; });
        f->setOnFocusOut([&log, n] { log += "-" + n; });
    }
    c->setText("5.50");
    // Nothing has the focus yet, so the first Tab goes to the start of the order, which is b.
    stage.keyPress(Qt::Key_Tab);
    stage.keyPress(Qt::Key_Tab);
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(stage.focus(), c);
    EXPECT_EQ(c->selectedText(), "5.50") << "tabbing in selects the text";
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(stage.focus(), b) << "wraps around";
    stage.keyPress(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(stage.focus(), c);
    // The field being left reports before the one being entered. Each Tab after the first adds
    // such a pair, and so does the Shift-Tab that wraps from b back to c.
    EXPECT_EQ(log, "+b-b+a-a+c-c+b-b+c");

    a->setEnabled(false);
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(stage.focus(), b) << "disabled fields are skipped";
    EXPECT_FALSE(stage.setFocus(a));
    stage.pointerPress(a->localToGlobal({50, 8}));
    EXPECT_NE(stage.focus(), a) << "nor focused by the pointer";
    b->setVisible(false);
    // The order follows the current state: a is disabled, b is hidden and out has no index, which
    // leaves c alone.
    EXPECT_EQ(stage.tabOrder(), (std::vector<TextField*>{c}));
}

TEST_F(Text, KilledFocusedFieldLeavesNoFocus) {
    TextField* a = input("a", 1);
    stage.setFocus(a);
    stage.run([&] { a->remove(); });
    EXPECT_EQ(stage.focus(), nullptr);
    // False tells the caller that no field took the key.
    EXPECT_FALSE(stage.keyPress(0, 0, "1"));
}

TEST_F(Text, StaticAndUnselectableFieldsNeverTakeFocusOrPointer) {
    TextField* label = stage.root()->createTextField("label", 1, 0, 0, 100, 16);
    label->setKind(TextField::Kind::Static);
    label->setText("还款方式");
    EXPECT_FALSE(stage.setFocus(label));
    EXPECT_EQ(stage.pointerTargetAt({10, 8}), nullptr);
    // The kind alone is not enough: a dynamic field becomes a pointer target only while it is also
    // selectable.
    label->setKind(TextField::Kind::Dynamic);
    label->setSelectable(false);
    EXPECT_EQ(stage.pointerTargetAt({10, 8}), nullptr);
    label->setSelectable(true);
    EXPECT_EQ(stage.pointerTargetAt({10, 8}), label);
}

TEST_F(Text, SingleLineInputDropsLineBreaksMultiLineKeepsThem) {
    TextField* one = input("one", 1);
    stage.setFocus(one);
    stage.paste("a\nb");
    EXPECT_EQ(one->text(), "ab");
    // A single-line field does not claim Return, so the caller is free to use the key.
    EXPECT_FALSE(stage.keyPress(Qt::Key_Return, 0, "\r"));
    TextField* many = input("many", 2, 30);
    many->setMultiline(true);
    stage.setFocus(many);
    // Line breaks are stored as one "\n" whatever form they come in: the pasted "\r\n" and the
    // "\r" of the Return key both end up that way.
    stage.paste("a\r\nb");
    stage.keyPress(Qt::Key_Return, 0, "\r");
    EXPECT_EQ(many->text(), "a\nb\n");
}

TEST_F(Text, MeasuresAutoSizeAndWrap) {
    TextField* t = stage.root()->createTextField("t", 1, 100, 0, 50, 16);
    t->setFont("SimSun", 12);
    t->setText("房贷");
    EXPECT_NEAR(t->textWidth(), 24, 1.0) << "two ideographs of 12 px";
    EXPECT_NEAR(t->textHeight(), 12, 0.5);
    struct Case {
        TextField::AutoSize mode;
        double keptEdge;  // 0 left, 0.5 centre, 1 right
    };
    for (Case c : {Case{TextField::AutoSize::Left, 0}, Case{TextField::AutoSize::Center, 0.5},
                   Case{TextField::AutoSize::Right, 1}}) {
        TextField* f = stage.root()->createTextField("f", 9, 100, 0, 50, 16);
        f->setText("房贷");
        f->setAutoSize(c.mode);
        EXPECT_NEAR(f->fieldWidth(), f->textWidth() + 4, 1e-9);
        EXPECT_NEAR(f->fieldHeight(), 16, 1e-9);
        // The kept edge is a fraction of the width, measured on the original box from 100 to 150.
        // A text 24 wide makes the field 28 wide, so x becomes 100 for Left, 111 for Center and
        // 122 for Right.
        EXPECT_NEAR(f->x() + c.keptEdge * f->fieldWidth(), 100 + c.keptEdge * 50, 1e-9);
    }

    TextField* msg = stage.root()->createTextField("msg", 2, 13.95, 37.7, 172, 36.3);
    msg->setMultiline(true);
    msg->setWordWrap(true);
    msg->setText("简单的说，等额本金就是每月还贷的本金相同，利息不同；");
    EXPECT_GT(msg->textHeight(), 2 * 12 - 0.5) << "wrapped onto more lines";
    // A line has the field's width less 4 to fill, 172 - 4 = 168; the extra 0.5 allows for
    // rounding in the font measures.
    EXPECT_LE(msg->textWidth(), 168 + 0.5);
    msg->setAutoSize(TextField::AutoSize::Center);
    EXPECT_DOUBLE_EQ(msg->fieldWidth(), 172) << "with wrap only the height follows";
    EXPECT_NEAR(msg->fieldHeight(), msg->textHeight() + 4, 1e-9);
}

TEST_F(Text, FontsAreSubstitutedByWhatDebianShips) {
    struct Case {
        const char* asked;
        // One match is enough, since the family found depends on which font packages are
        // installed.
        QStringList acceptable;
    };
    const Case cases[] = {
        {"SimSun", {"Noto Serif CJK SC", "AR PL UMing CN", "AR PL UMing TW MBE"}},
        {"Microsoft YaHei", {"Noto Sans CJK SC", "WenQuanYi Micro Hei"}},
        {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // QFontInfo reports the font that was really matched, whereas QFont would only repeat the
        // requested family.
        QFontInfo info(surface::fontFor(QString::fromUtf8(c.asked), 12));
        EXPECT_TRUE(c.acceptable.contains(info.family())) << info.family().toStdString();
        EXPECT_EQ(info.pixelSize(), 12);
    }
}

// A focus-out handler may move the focus itself; the field that was about to be
// focused then hears nothing, so focus-in and focus-out stay paired for every field.
TEST_F(Text, FocusOutHandlerThatMovesTheFocusLeavesTheOtherFieldUntold) {
    struct Case {
        const char* name;
        // Runs inside a's focus-out handler, in the middle of the press that is moving the focus
        // to b.
        std::function<void(TextField* a, TextField* b)> onLeavingA;
        TextField* (*focusAfter)(TextField* a, TextField* b);
        const char* log;
    };
    const Case cases[] = {
        {"a keeps the focus", [this](TextField* a, TextField*) { stage.setFocus(a); },
         [](TextField* a, TextField*) { return a; }, "+a-a+a"},
        {"b is disabled", [](TextField*, TextField* b) { b->setEnabled(false); },
         [](TextField*, TextField*) { return static_cast<TextField*>(nullptr); }, "+a-a"},
        {"b is removed", [](TextField*, TextField* b) { b->remove(); },
         [](TextField*, TextField*) { return static_cast<TextField*>(nullptr); }, "+a-a"},
    };
    int depth = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextField* a = input("a", depth++, 0);
        TextField* b = input("b", depth++, 20);
        std::string log;
        // Lets the handler interfere once only. Without it, the case where a takes the focus back
        // would do so again when the focus is cleared at the end of the pass.
        bool armed = true;
        a->setOnFocusIn([&] { log += "+a"; });
        a->setOnFocusOut([&, a, b] {
            log += "-a";
            if (armed) {
                armed = false;
                c.onLeavingA(a, b);
            }
        });
        b->setOnFocusIn([&] { log += "+b"; });
        b->setOnFocusOut([&] { log += "-b"; });
        ASSERT_TRUE(stage.setFocus(a));
        // Worked out before the press, while b is certain to be alive.
        const QPointF inB = b->localToGlobal({50, 8});
        surface::Weak<TextField> liveA(a), liveB(b);  // b may be gone after the press
        stage.pointerPress(inB);
        stage.pointerRelease(inB);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(stage.focus(), c.focusAfter(a, b));
        // The focus-out handler captures log and armed by reference, so the focus is cleared while
        // both still exist.
        stage.setFocus(nullptr);
        stage.run([&] {
            if (liveA) liveA->remove();
            if (liveB) liveB->remove();
        });
    }
}

TEST_F(Text, TabSkipsAFieldThatCannotTakeTheFocus) {
    TextField* a = input("a", 1, 0);
    TextField* shown = stage.root()->createTextField("shown", 2, 3.15, 20, 116.5, 16);
    shown->setSelectable(false);  // a program-filled text, in the order by mistake
    TextField* c = input("c", 3, 40);
    a->setTabIndex(1);
    // Having a tab index is not enough to be in the order; a field that cannot take the focus is
    // left out of it.
    shown->setTabIndex(2);
    c->setTabIndex(3);
    EXPECT_EQ(stage.tabOrder(), (std::vector<TextField*>{a, c}));
    ASSERT_TRUE(stage.setFocus(a));
    stage.keyPress(Qt::Key_Tab);
    EXPECT_EQ(stage.focus(), c);
}

TEST_F(Text, ASelectableDynamicFieldTakesCaretKeysButIsNeverEdited) {
    TextField* t = stage.root()->createTextField("total", 1, 0, 0, 116.5, 16);  // Dynamic, selectable
    t->setText("1,234");
    ASSERT_TRUE(stage.setFocus(t));
    // From 5, two Shift-Left presses move the caret to 3 and select "34". That gives Backspace,
    // Delete and the typed 9 a selection they could wrongly remove.
    t->setSelection(5, 5);
    EXPECT_TRUE(stage.keyPress(Qt::Key_Left, Qt::ShiftModifier));
    EXPECT_TRUE(stage.keyPress(Qt::Key_Left, Qt::ShiftModifier));
    EXPECT_EQ(t->selectedText(), "34");
    stage.keyPress(Qt::Key_Backspace);
    stage.keyPress(Qt::Key_Delete);
    type("9");
    EXPECT_FALSE(stage.keyPress(Qt::Key_Return, 0, "\r"));
    EXPECT_EQ(t->text(), "1,234");
    EXPECT_TRUE(stage.keyPress(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(t->selectedText(), "1,234");
    EXPECT_FALSE(stage.keyPress(Qt::Key_B, Qt::ControlModifier, "\x02")) << "other shortcuts are not the field's";
}

TEST_F(Text, UpAndDownKeepTheColumnAndStopAtTheEnds) {
    TextField* t = input("t", 1);
    t->setMultiline(true);
    // The first line holds indexes 0 to 2, the break is at 3 and the second line starts at 4.
    // Caret 6 is thus column 2, and Up leads to index 2.
    t->setText("abc\nabc");
    stage.setFocus(t);
    t->setSelection(6, 6);  // between "b" and "c" of the second line
    stage.keyPress(Qt::Key_Up);
    EXPECT_EQ(t->caretIndex(), 2);
    stage.keyPress(Qt::Key_Up);
    EXPECT_EQ(t->caretIndex(), 0) << "above the first line: the start";
    // From 0 the first press reaches 4, the same column one line down. The second has no line
    // below and goes on to 7, the end of the text.
    stage.keyPress(Qt::Key_Down, Qt::ShiftModifier);
    stage.keyPress(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(t->selectedText(), "abc\nabc") << "below the last line: the end";
}
