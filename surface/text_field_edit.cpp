#include "surface/text_field.h"

#include "surface/char_restriction.h"
#include "surface/stage.h"
#include "surface/stage_impl.h"
#include "surface/text_field_layout.h"

#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace surface {

namespace {

// A surrogate pair is one character: the caret never stops between its halves.
int prevPos(const QString& s, int i) {
    if (i <= 0) return 0;
    --i;
    if (i > 0 && s[i].isLowSurrogate() && s[i - 1].isHighSurrogate()) --i;
    return i;
}

int nextPos(const QString& s, int i) {
    int n = static_cast<int>(s.size());
    if (i >= n) return n;
    ++i;
    if (i < n && s[i].isLowSurrogate() && s[i - 1].isHighSurrogate()) ++i;
    return i;
}

}  // namespace

// ---- caret and selection --------------------------------------------------------

QString TextField::selectedText() const { return text_.mid(selectionBegin(), selectionEnd() - selectionBegin()); }

void TextField::setSelection(int begin, int end) {
    int n = static_cast<int>(text_.size());
    anchor_ = std::clamp(begin, 0, n);
    caret_ = std::clamp(end, 0, n);
    ensureCaretVisible();
    invalidate();
}

void TextField::setCaret(int index, bool extend) {
    int n = static_cast<int>(text_.size());
    caret_ = std::clamp(index, 0, n);
    if (!extend) anchor_ = caret_;
    ensureCaretVisible();
    invalidate();
}

// ---- editing --------------------------------------------------------------------

bool TextField::removeSelection() {
    int b = selectionBegin(), e = selectionEnd();
    if (b == e) return false;
    invalidate();
    text_.remove(b, e - b);
    caret_ = anchor_ = b;
    return true;
}

void TextField::userEdited() {
    invalidate();
    layoutChanged();
    ensureCaretVisible();
    callCopy(onChanged_);
}

bool TextField::allows(QChar c) const {
    if (restrict_.isEmpty()) return true;
    return CharRestriction(restrict_).allows(c.unicode());
}

QString TextField::acceptedInput(const QString& text) const {
    const QString input = inputMapping_ ? inputMapping_(text) : text;
    const CharRestriction restriction(restrict_);
    QString filtered;
    for (qsizetype i = 0; i < input.size(); ++i) {
        QChar c = input[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < input.size() && input[i + 1] == QLatin1Char('\n')) continue;
            c = QLatin1Char('\n');
        }
        if (c == QLatin1Char('\n')) {
            if (multiline_) filtered += c;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
            char32_t cp = QChar::surrogateToUcs4(c, input[i + 1]);
            if (restrict_.isEmpty() || restriction.allows(cp)) {
                filtered += c;
                filtered += input[i + 1];
            }
            ++i;
            continue;
        }
        if (!c.isPrint()) continue;
        if (!restrict_.isEmpty() && !restriction.allows(c.unicode())) continue;
        filtered += c;
    }
    return filtered;
}

void TextField::insertByUser(const QString& input) {
    if (!isAlive() || kind_ != Kind::Input || !enabled()) return;
    QString filtered = acceptedInput(input);
    int b = selectionBegin(), e = selectionEnd();
    if (maxChars_ > 0) {
        int room = maxChars_ - (static_cast<int>(text_.size()) - (e - b));
        if (room <= 0)
            filtered.clear();
        else if (filtered.size() > room)
            filtered.truncate(room);
    }
    if (filtered.isEmpty()) return;
    invalidate();
    text_.replace(b, e - b, filtered);
    caret_ = anchor_ = b + static_cast<int>(filtered.size());
    userEdited();
}

void TextField::replaceByUser(int begin, int end, const QString& text) {
    if (!isAlive() || kind_ != Kind::Input || !enabled()) return;
    setSelection(begin, end);
    if (!text.isEmpty())
        insertByUser(text);
    else if (removeSelection())
        userEdited();
}

QString TextField::cutByUser() {
    QString s = selectedText();
    if (kind_ == Kind::Input && enabled() && removeSelection()) userEdited();
    return s;
}

bool TextField::keyPress(int key, int modifiers, const QString& text) {
    if (!isAlive() || !enabled()) return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (moveCaretByKey(key, shift, ctrl)) {
        if (shift || (ctrl && key == Qt::Key_A)) publishSelection();
        return true;
    }
    return editByKey(key, ctrl, text);
}

// Not for Input fields only: a selectable Dynamic text is selected from the
// keyboard too.
bool TextField::moveCaretByKey(int key, bool shift, bool ctrl) {
    const int n = static_cast<int>(text_.size());
    if (ctrl && key == Qt::Key_A) {
        setSelection(0, n);
        return true;
    }
    relayout();
    auto lineOf = [&](int idx) { return layout_->layout.lineForTextPosition(idx); };

    switch (key) {
    case Qt::Key_Left:
        if (!shift && caret_ != anchor_)
            setCaret(selectionBegin(), false);
        else
            setCaret(prevPos(text_, caret_), shift);
        return true;
    case Qt::Key_Right:
        if (!shift && caret_ != anchor_)
            setCaret(selectionEnd(), false);
        else
            setCaret(nextPos(text_, caret_), shift);
        return true;
    case Qt::Key_Home: {
        QTextLine line = lineOf(caret_);
        setCaret(ctrl || !line.isValid() ? 0 : line.textStart(), shift);
        return true;
    }
    case Qt::Key_End: {
        QTextLine line = lineOf(caret_);
        int end = n;
        if (!ctrl && line.isValid()) {
            end = line.textStart() + line.textLength();
            // A line ending in a break keeps the caret before the break.
            if (end > line.textStart() && end <= n && end - 1 < n &&
                (text_[end - 1] == QLatin1Char('\n') || text_[end - 1] == QLatin1Char('\r')))
                --end;
        }
        setCaret(end, shift);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        QTextLine line = lineOf(caret_);
        if (!line.isValid()) return true;
        int target = line.lineNumber() + (key == Qt::Key_Up ? -1 : 1);
        if (target < 0)
            setCaret(0, shift);
        else if (target >= layout_->layout.lineCount())
            setCaret(n, shift);
        else {
            double x = line.cursorToX(caret_);
            setCaret(layout_->layout.lineAt(target).xToCursor(x), shift);
        }
        return true;
    }
    default: return false;
    }
}

bool TextField::editByKey(int key, bool ctrl, const QString& text) {
    const bool editable = kind_ == Kind::Input;
    switch (key) {
    case Qt::Key_Backspace:
        if (editable) deleteBackward();
        return true;
    case Qt::Key_Delete:
        if (editable) deleteForward();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!editable || !multiline_) return false;
        insertByUser(QStringLiteral("\n"));
        return true;
    default: break;
    }
    if (ctrl) return false;
    if (text.isEmpty() || !text[0].isPrint()) return false;
    if (editable) insertByUser(text);
    return true;
}

void TextField::deleteBackward() {
    if (removeSelection()) {
        userEdited();
        return;
    }
    int end = caret_;
    // Past a separator to the character before it, which goes instead; the caret stays
    // after the separator's place, so the next Backspace steps over the next one.
    while (end > 0 && separators_.contains(text_[end - 1])) --end;
    if (end > 0) {
        const int p = prevPos(text_, end);
        invalidate();
        text_.remove(p, end - p);
        caret_ = anchor_ = caret_ - (end - p);
        userEdited();
    }
}

void TextField::deleteForward() {
    if (removeSelection()) {
        userEdited();
        return;
    }
    const int n = static_cast<int>(text_.size());
    int begin = caret_;
    while (begin < n && separators_.contains(text_[begin])) ++begin;
    if (begin < n) {
        const int p = nextPos(text_, begin);
        invalidate();
        text_.remove(begin, p - begin);
        anchor_ = caret_;
        userEdited();
    }
}

void TextField::pasteByUser(const QString& text) {
    if (!isAlive() || kind_ != Kind::Input || !enabled()) return;
    if (pasteCheck_ && !pasteCheck_(text)) return;
    insertByUser(text);
}

int TextField::indexAt(QPointF local) const {
    relayout();
    const Layout& L = *layout_;
    QPointF p = local - QPointF(kGutter - scrollX_, kGutter);
    int count = L.layout.lineCount();
    if (count == 0) return 0;
    int li = L.lineHeight > 0 ? static_cast<int>(std::floor(p.y() / L.lineHeight)) : 0;
    li = std::clamp(li, 0, count - 1);
    return L.layout.lineAt(li).xToCursor(p.x(), QTextLine::CursorBetweenCharacters);
}

void TextField::ensureCaretVisible() {
    if (wordWrap_) {
        scrollX_ = 0;
        return;
    }
    relayout();
    const double avail = std::max(1.0, boxW_ - 2 * kGutter);
    double old = scrollX_;
    if (layout_->textW <= avail) {
        scrollX_ = 0;
    } else {
        QTextLine line = layout_->layout.lineForTextPosition(shownCaret());
        double cx = line.isValid() ? line.cursorToX(shownCaret()) : 0;
        if (cx - scrollX_ > avail) scrollX_ = cx - avail;
        if (cx - scrollX_ < 0) scrollX_ = cx;
        scrollX_ = std::clamp(scrollX_, 0.0, std::max(0.0, layout_->textW - avail + 1));
    }
    if (old != scrollX_) invalidate();
}

void TextField::pointerPress(QPointF local, bool extend) {
    if (!selectable()) return;
    pressIndex_ = indexAt(local);
    pressSelectedAll_ = !extend && selectAllOnClick_ && selectAllOnClick_();
    if (pressSelectedAll_)
        setSelection(0, static_cast<int>(text_.size()));
    else
        setCaret(pressIndex_, extend);
}

void TextField::pointerDrag(QPointF local) {
    if (!selectable()) return;
    const int index = indexAt(local);
    if (pressSelectedAll_) {
        // A hand that shakes while clicking keeps the whole text selected.
        if (index == pressIndex_) return;
        pressSelectedAll_ = false;
        setCaret(pressIndex_, false);
    }
    setCaret(index, true);
}

void TextField::pointerRelease() {
    // The selection a click made for the user is no selection the user made.
    if (!pressSelectedAll_) publishSelection();
    pressSelectedAll_ = false;
}

void TextField::pastePress(QPointF local, const QString& text) {
    if (selectAllOnClick_ && selectAllOnClick_())
        setSelection(0, static_cast<int>(text_.size()));
    else
        setCaret(indexAt(local), false);
    pasteByUser(text);
}

void TextField::publishSelection() {
    if (caret_ == anchor_ || !stage()) return;
    stage()->setClipboardText(selectedText(), ClipboardMode::Selection);
}

void TextField::focusChanged(bool in) {
    invalidate();
    if (in) {
        callCopy(onFocusIn_);
    } else {
        anchor_ = caret_;
        if (!preedit_.isEmpty()) setPreedit(QString(), 0);
        callCopy(onFocusOut_);
    }
}

}  // namespace surface
