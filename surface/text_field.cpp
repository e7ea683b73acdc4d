#include "surface/text_field.h"

#include "surface/stage.h"
#include "surface/text_field_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <algorithm>

namespace surface {

// ---- layout ---------------------------------------------------------------------

TextField::TextField(double width, double height) : boxW_(width), boxH_(height) {}

TextField::~TextField() = default;

void TextField::relayout() const {
    if (!layout_) layout_ = std::make_unique<Layout>();
    Layout& L = *layout_;
    if (!L.valid || (wordWrap_ && L.shapedWidth != boxW_)) {
        shapeLines(L);
        L.valid = true;
        L.shapedWidth = boxW_;
        L.alignedWidth = -1;
    }
    if (L.alignedWidth != boxW_ || L.alignedAs != align_) alignLines(L);
}

void TextField::shapeLines(Layout& L) const {
    QFont font = fontFor(family_, pixelSize_, bold_);
    font.setUnderline(underline_);
    QFontMetricsF fm(font);
    L.ascent = fm.ascent();
    L.descent = fm.descent();
    if (const std::optional<EmMetrics> em = originalMetrics(family_)) {
        L.ascent = em->ascent * font.pixelSize();
        L.descent = em->descent * font.pixelSize();
    }
    L.lineHeight = L.ascent + L.descent;

    QString shown = text_;
    for (QChar& c : shown)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QChar::LineSeparator;
    L.layout.clearLayout();
    L.layout.setText(shown);
    if (!preedit_.isEmpty()) {
        L.layout.setPreeditArea(caret_, preedit_);
        QTextLayout::FormatRange composing;
        composing.start = caret_;
        composing.length = static_cast<int>(preedit_.size());
        composing.format.setFontUnderline(true);
        L.layout.setFormats({composing});
    } else {
        L.layout.setPreeditArea(-1, QString());
        L.layout.clearFormats();
    }
    L.layout.setFont(font);
    L.layout.setCacheEnabled(true);
    QTextOption opt;
    opt.setWrapMode(wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    opt.setUseDesignMetrics(true);
    L.layout.setTextOption(opt);

    const double avail = std::max(1.0, boxW_ - 2 * kGutter);
    const double wrapW = wordWrap_ ? avail : 1e6;
    L.layout.beginLayout();
    double y = 0;
    double maxW = 0;
    int lines = 0;
    for (;;) {
        QTextLine line = L.layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(wrapW);
        line.setPosition(QPointF(0, y + L.ascent - line.ascent()));
        maxW = std::max(maxW, line.naturalTextWidth());
        y += L.lineHeight;
        ++lines;
    }
    L.layout.endLayout();
    const bool empty = text_.isEmpty() && preedit_.isEmpty();
    L.textW = empty ? 0 : maxW;
    L.textH = empty ? 0 : lines * L.lineHeight;
}

void TextField::alignLines(Layout& L) const {
    L.alignedWidth = boxW_;
    L.alignedAs = align_;
    const double avail = std::max(1.0, boxW_ - 2 * kGutter);
    // Alignment inside the box; an over-long line starts at the left edge.
    for (int i = 0; i < L.layout.lineCount(); ++i) {
        QTextLine line = L.layout.lineAt(i);
        double w = line.naturalTextWidth();
        double off = 0;
        if (w < avail) {
            if (align_ == Align::Center)
                off = (avail - w) / 2;
            else if (align_ == Align::Right)
                off = avail - w;
        }
        line.setPosition(QPointF(off, line.position().y()));
    }
}

void TextField::applyAutoSize() {
    if (autoSize_ == AutoSize::None) return;
    relayout();
    const Layout& L = *layout_;
    double h = std::max(L.textH, L.lineHeight) + 2 * kGutter;
    double w = wordWrap_ ? boxW_ : L.textW + 2 * kGutter;
    if (w == boxW_ && h == boxH_) return;
    double oldW = boxW_;
    boxW_ = w;
    boxH_ = h;
    if (!wordWrap_) {
        if (autoSize_ == AutoSize::Center)
            setX(x() + (oldW - w) / 2);
        else if (autoSize_ == AutoSize::Right)
            setX(x() + (oldW - w));
    }
    relayout();  // the lines move to the new box
}

// Everything that changes what the field shows goes through here: the old area is
// recorded before, the layout and the box follow after.
#define TF_CHANGE(stmt)  \
    do {                 \
        invalidate();    \
        stmt;            \
        layoutChanged(); \
    } while (0)

void TextField::layoutChanged() {
    if (layout_) layout_->valid = false;
    applyAutoSize();
    invalidateBoundsUpwards();
}

void TextField::setText(const QString& text) {
    if (text == text_) return;
    int fromEnd = static_cast<int>(text_.size()) - caret_;
    TF_CHANGE(text_ = text);
    int n = static_cast<int>(text_.size());
    if (hasFocus()) {
        caret_ = anchor_ = std::clamp(n - fromEnd, 0, n);
        ensureCaretVisible();
    } else {
        caret_ = std::clamp(caret_, 0, n);
        anchor_ = std::clamp(anchor_, 0, n);
        if (scrollX_ != 0) scrollX_ = 0;
    }
}

void TextField::setPreedit(const QString& text, int cursor) {
    if (text == preedit_ && cursor == preeditCursor_) return;
    TF_CHANGE((preedit_ = text, preeditCursor_ = std::clamp(cursor, 0, static_cast<int>(text.size()))));
    ensureCaretVisible();
}

int TextField::shownCaret() const { return caret_ + (preedit_.isEmpty() ? 0 : preeditCursor_); }

QRectF TextField::caretRect() const {
    relayout();
    const Layout& L = *layout_;
    QTextLine line = L.layout.lineForTextPosition(shownCaret());
    if (!line.isValid()) return QRectF(kGutter, kGutter, 1, L.lineHeight);
    return QRectF(kGutter - scrollX_ + line.cursorToX(shownCaret()), kGutter + line.lineNumber() * L.lineHeight, 1,
                  L.lineHeight);
}

QRectF TextField::characterBox(int index) const {
    relayout();
    const Layout& L = *layout_;
    const int at = std::clamp(index, 0, static_cast<int>(text_.size()));
    QTextLine line = L.layout.lineForTextPosition(at);
    if (!line.isValid()) return QRectF(kGutter, kGutter, 1, L.lineHeight);
    const double left = line.cursorToX(at);
    const double right = at < text_.size() ? line.cursorToX(at + 1) : left + 1;
    return QRectF(kGutter - scrollX_ + left, kGutter + line.lineNumber() * L.lineHeight, std::max(1.0, right - left),
                  L.lineHeight);
}

void TextField::setKind(Kind kind) {
    if (kind == kind_) return;
    invalidate();
    kind_ = kind;
    pointerSetupChanged();
    if (stage() && hasFocus() && (kind_ == Kind::Static || (kind_ == Kind::Dynamic && !selectable_)))
        stage()->setFocus(nullptr);
}

void TextField::setFont(const QString& family, double pixelSize) {
    if (family == family_ && pixelSize == pixelSize_) return;
    TF_CHANGE((family_ = family, pixelSize_ = pixelSize));
}
void TextField::setBold(bool bold) {
    if (bold == bold_) return;
    TF_CHANGE(bold_ = bold);
}
void TextField::setColor(Rgb rgb) {
    if (rgb == color_) return;
    invalidate();
    color_ = rgb;
}
void TextField::setAlign(Align align) {
    if (align == align_) return;
    TF_CHANGE(align_ = align);
}
void TextField::setUnderline(bool on) {
    if (on == underline_) return;
    TF_CHANGE(underline_ = on);
}
void TextField::setAutoSize(AutoSize mode) {
    if (mode == autoSize_) return;
    TF_CHANGE(autoSize_ = mode);
}
void TextField::setMultiline(bool on) {
    if (on == multiline_) return;
    TF_CHANGE(multiline_ = on);
}
void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    TF_CHANGE(wordWrap_ = on);
}
void TextField::setSelectable(bool on) {
    selectable_ = on;
    pointerSetupChanged();
    if (!on && kind_ == Kind::Dynamic && hasFocus() && stage()) stage()->setFocus(nullptr);
}
bool TextField::selectable() const { return kind_ == Kind::Input || (kind_ == Kind::Dynamic && selectable_); }

void TextField::setFieldSize(double width, double height) {
    if (width == boxW_ && height == boxH_) return;
    TF_CHANGE((boxW_ = width, boxH_ = height));
}

double TextField::textWidth() const {
    relayout();
    return layout_->textW;
}
double TextField::textHeight() const {
    relayout();
    return layout_->textH;
}
double TextField::lineHeight() const {
    relayout();
    return layout_->lineHeight;
}
double TextField::inkMiddle(const QString& sample) const {
    relayout();
    const QRectF ink = QFontMetricsF(fontFor(family_, pixelSize_, bold_)).tightBoundingRect(sample);
    return kGutter + layout_->ascent + ink.center().y();
}

void TextField::setRestrict(const QString& set) { restrict_ = set; }

void TextField::setMaxChars(int n) { maxChars_ = std::max(0, n); }

void TextField::setEnabled(bool on) {
    if (on == enabled()) return;
    DisplayObject::setEnabled(on);
    invalidate();
    if (!on && hasFocus() && stage()) stage()->setFocus(nullptr);
}

void TextField::setTabIndex(int index) { tabIndex_ = index < 0 ? -1 : index; }

bool TextField::hasFocus() const { return stage() && stage()->focus() == this; }

void TextField::setCaretShown(bool on) {
    if (on == caretShown_) return;
    caretShown_ = on;
    if (hasFocus()) invalidate();
}

// ---- painting and hit -------------------------------------------------------------

QRectF TextField::contentBounds() const { return QRectF(0, 0, boxW_, boxH_); }

bool TextField::contentContains(QPointF p) const { return contentBounds().contains(p); }

bool TextField::takesPointerItself() const { return isAlive() && enabled() && selectable(); }

QString TextField::dumpText() const { return text_.isNull() ? QStringLiteral("") : text_; }

void TextField::paintContent(QPainter& painter) const {
    relayout();
    const Layout& L = *layout_;
    const bool focused = hasFocus();
    // While an input method composes, the composition stands where the selection was.
    const bool composing = !preedit_.isEmpty();
    const bool showSelection = focused && caret_ != anchor_ && !composing;
    const bool showCaret = focused && caretShown_ && kind_ == Kind::Input && (caret_ == anchor_ || composing);
    if (text_.isEmpty() && !composing && !showCaret) return;

    const bool overflows =
        scrollX_ != 0 || L.textW + 2 * kGutter > boxW_ + 0.01 || L.textH + 2 * kGutter > boxH_ + 0.01 || showCaret;
    if (overflows) {
        painter.save();
        painter.setClipRect(QRectF(0, 0, boxW_, boxH_), Qt::IntersectClip);
    }
    QColor color((color_ >> 16) & 0xFF, (color_ >> 8) & 0xFF, color_ & 0xFF);
    painter.setPen(color);
    const QPointF origin(kGutter - scrollX_, kGutter);
    QList<QTextLayout::FormatRange> selections;
    if (showSelection) {
        QTextLayout::FormatRange r;
        r.start = selectionBegin();
        r.length = selectionEnd() - selectionBegin();
        r.format.setBackground(QColor(0x33, 0x99, 0xFF));
        r.format.setForeground(Qt::white);
        selections.append(r);
    }
    L.layout.draw(&painter, origin, selections);
    if (showCaret) L.layout.drawCursor(&painter, origin, shownCaret(), 1);
    painter.setPen(Qt::NoPen);
    if (overflows) painter.restore();
}

}  // namespace surface
