// Text fields: static labels, program-filled texts and keyboard-edited inputs.
#pragma once

#include "surface/display_object.h"
#include "surface/font_substitution.h"

#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace surface {

// A text field. Its box is (0, 0, fieldWidth, fieldHeight) in its own coordinates;
// the text sits 2 pixels inside the box (the gutter) and is clipped to the box.
//
// Kinds: Static (a label: never selectable, never takes the pointer), Dynamic (set
// by the program; may be selectable) and Input (the user types into it when it has
// the keyboard focus). Default: Dynamic, 12-pixel SimSun, black, left-aligned,
// single line, no wrap, selectable, no restriction, no length limit, not in the
// tab order.
class TextField : public DisplayObject {
public:
    enum class Kind { Static, Dynamic, Input };
    enum class Align { Left, Center, Right };
    // The box follows the text: None keeps it; Left keeps its left edge, Center
    // its centre, Right its right edge. With word wrap only the height follows.
    enum class AutoSize { None, Left, Center, Right };

    TextField(double width, double height);
    ~TextField() override;

    // ---- content ---------------------------------------------------------------
    const QString& text() const { return text_; }
    // Program text: never calls the edit callback and ignores restrict/maxChars.
    // When the field has the focus the caret keeps its distance from the end of
    // the text (so a handler that regroups digits leaves the caret where typing
    // goes on) and the selection collapses to it.
    void setText(const QString& text);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);

    // ---- format ----------------------------------------------------------------
    void setFont(const QString& family, double pixelSize);
    const QString& fontFamily() const { return family_; }
    double fontSize() const { return pixelSize_; }
    void setBold(bool bold);
    bool bold() const { return bold_; }
    void setColor(Rgb rgb);
    Rgb color() const { return color_; }
    void setAlign(Align align);
    Align align() const { return align_; }
    void setUnderline(bool on);
    bool underline() const { return underline_; }
    void setAutoSize(AutoSize mode);
    AutoSize autoSize() const { return autoSize_; }
    // Multi-line: line breaks in the text show, Enter types one. Single-line
    // inputs drop line breaks from typed and pasted text.
    void setMultiline(bool on);
    bool multiline() const { return multiline_; }
    void setWordWrap(bool on);
    bool wordWrap() const { return wordWrap_; }
    // Selectable with the pointer (Dynamic only; Input always is, Static never).
    void setSelectable(bool on);
    bool selectable() const;

    // ---- box and measures ------------------------------------------------------
    double fieldWidth() const { return boxW_; }
    double fieldHeight() const { return boxH_; }
    void setFieldSize(double width, double height);
    // Measured text extent without the gutter (0 x 0 for an empty text).
    double textWidth() const;
    double textHeight() const;
    // Height of one line of the current font.
    double lineHeight() const;
    // Where, down from the top of the box, the middle of the glyphs of `sample` falls on
    // the first line: the substitute faces draw their glyphs lower in the line than the
    // faces the screens were laid out for, so a control centres its text by this.
    double inkMiddle(const QString& sample) const;

    // ---- input rules -----------------------------------------------------------
    // Characters the user may type or paste: a set such as "0-9." (ranges with
    // "-", "^" starts the excluded part, "\\" escapes the next character). Empty:
    // everything. Program text is never filtered.
    void setRestrict(const QString& set);
    const QString& restrict() const { return restrict_; }
    bool allows(QChar c) const;
    // Longest text the user can produce; 0 = no limit.
    void setMaxChars(int n);
    int maxChars() const { return maxChars_; }
    // Disabled: no focus, no editing, no selection (the field loses the focus).
    void setEnabled(bool on) override;

    // ---- focus and editing -----------------------------------------------------
    // Position in the keyboard tab order (ascending); -1 = not in it (default).
    void setTabIndex(int index);
    int tabIndex() const { return tabIndex_; }
    bool hasFocus() const;
    int caretIndex() const { return caret_; }
    int selectionBegin() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    QString selectedText() const;
    // Selects [begin, end) with the caret at end (clamped).
    void setSelection(int begin, int end);
    // Horizontal scroll of a single-line field, pixels (kept so the caret shows).
    double scrollX() const { return scrollX_; }

    // Called after every change of the text by the user (typing, deleting,
    // pasting, cutting); never for setText. The handler may call setText.
    void setOnChanged(Callback cb) { onChanged_ = std::move(cb); }
    // Called when the field gains / loses the keyboard focus.
    void setOnFocusIn(Callback cb) { onFocusIn_ = std::move(cb); }
    void setOnFocusOut(Callback cb) { onFocusOut_ = std::move(cb); }

    // What the user types, pastes or commits from an input method passes through
    // `mapping` before the restriction judges it (a field that wants full-width digits
    // as ASCII ones says so here); none by default.
    void setInputMapping(std::function<QString(const QString&)> mapping) { inputMapping_ = std::move(mapping); }
    // What a user insertion of `text` would put in: mapped, restricted, line breaks
    // kept only by a multi-line field (the length limit is not applied).
    QString acceptedInput(const QString& text) const;
    // Characters a deletion steps over, such as a number's grouping commas: Backspace
    // just after one deletes the character before it, Delete just before one the
    // character after it (without a selection). None by default.
    void setSeparators(QString chars) { separators_ = std::move(chars); }
    // Judges a paste (from the clipboard, the edit menu or a middle click) as a whole
    // before anything of it goes in: false refuses all of it. Typing is not judged.
    void setPasteCheck(std::function<bool(const QString& pasted)> check) { pasteCheck_ = std::move(check); }
    // A paste by the user, judged by the paste check, then inserted as typing is.
    void pasteByUser(const QString& text);
    // A plain click (no Shift) selects the whole text instead of placing the caret
    // while `when` says so (a placeholder that typing should replace).
    void setSelectAllOnClick(std::function<bool()> when) { selectAllOnClick_ = std::move(when); }

    // The text an input method is composing, shown at the caret and underlined but not
    // part of the text; `cursor` is the input method's caret inside it. Empty ends it.
    // Dropped when the field loses the focus.
    void setPreedit(const QString& text, int cursor);
    const QString& preedit() const { return preedit_; }
    // The caret's box in the field's own coordinates (one line high).
    QRectF caretRect() const;

    // An edit assistive technology makes for the user: [begin, end) gives way to `text`,
    // mapped and restricted as typing is, and the change handler hears a user edit.
    void replaceByUser(int begin, int end, const QString& text);
    // The box of the character at `index` in the field's own coordinates (at the end:
    // the caret's place there, one pixel wide).
    QRectF characterBox(int index) const;
    // The index of the text position nearest to `local` (own coordinates).
    int offsetAt(QPointF local) const { return indexAt(local); }

    // The caret is shown (blinking is the host's business: it is on whenever the
    // field has the focus unless turned off here).
    void setCaretShown(bool on);
    bool caretShown() const { return caretShown_; }

protected:
    void paintContent(QPainter& painter) const override;
    QRectF contentBounds() const override;
    bool contentContains(QPointF p) const override;
    bool takesPointerItself() const override;
    QString dumpText() const override;

private:
    friend class Stage;

    // Editing entry points used by the Stage.
    bool keyPress(int key, int modifiers, const QString& text);
    void insertByUser(const QString& text);  // filtered, replaces the selection
    QString cutByUser();
    void pointerPress(QPointF local, bool extend);
    void pointerDrag(QPointF local);
    void pointerRelease();
    // A middle press at `local` inserts `text` there (over the whole text where a click
    // would select it all).
    void pastePress(QPointF local, const QString& text);
    // A selection the user made becomes the primary selection (X11 convention).
    void publishSelection();
    void focusChanged(bool in);

    struct Layout;
    void relayout() const;
    void layoutChanged();  // after a change of what the field shows: layout, box and bounds follow
    void shapeLines(Layout& L) const;
    void alignLines(Layout& L) const;
    void applyAutoSize();
    int indexAt(QPointF local) const;
    void ensureCaretVisible();
    // The caret's place in the laid-out text, which holds the composition at the caret.
    int shownCaret() const;
    void userEdited();
    void setCaret(int index, bool extend);
    bool removeSelection();
    // The two halves of keyPress; each returns whether it used the key.
    bool moveCaretByKey(int key, bool shift, bool ctrl);      // arrows, Home, End, Ctrl+A
    bool editByKey(int key, bool ctrl, const QString& text);  // Backspace, Delete, Enter, typing
    void deleteBackward();
    void deleteForward();

    QString text_;
    Kind kind_ = Kind::Dynamic;
    QString family_ = QStringLiteral("SimSun");
    double pixelSize_ = 12;
    bool bold_ = false;
    Rgb color_ = 0x000000;
    Align align_ = Align::Left;
    bool underline_ = false;
    AutoSize autoSize_ = AutoSize::None;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    double boxW_ = 0, boxH_ = 0;
    QString restrict_;
    int maxChars_ = 0;
    int tabIndex_ = -1;
    int caret_ = 0;
    int anchor_ = 0;
    double scrollX_ = 0;
    bool caretShown_ = true;

    Callback onChanged_, onFocusIn_, onFocusOut_;
    std::function<QString(const QString&)> inputMapping_;
    std::function<bool()> selectAllOnClick_;
    std::function<bool(const QString&)> pasteCheck_;
    QString separators_;
    // The press selected the whole text; a drag only starts once it leaves the
    // character boundary it pressed at.
    bool pressSelectedAll_ = false;
    int pressIndex_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;

    mutable std::unique_ptr<Layout> layout_;
};

}  // namespace surface
