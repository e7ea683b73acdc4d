#include "components/text_input.h"

#include "components/centred_text.h"
#include "components/control_pictures.h"
#include "components/field_menu.h"
#include "components/help_tip.h"
#include "components/row_label.h"
#include "surface/accessible.h"
#include "surface/stage.h"

namespace vnl::components {

namespace {
constexpr surface::Rgb kDisabledText = 0xCCCCCC;
constexpr double kDisabledBoxAlpha = 60;
// Where a refused paste's reason shows: under the field's left end.
constexpr double kRefusalTipX = 0, kRefusalTipY = 6;

// Chinese input methods type full-width digits and points; they mean the ASCII ones.
// The ideographic full stop is a decimal point too, and the full-width comma a
// grouping comma (which the restriction then drops like an ASCII one).
QString asciiDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            c = QChar(u'0' + (u - u'０'));
        else if (u == u'．' || u == u'。')
            c = QLatin1Char('.');
        else if (u == u'，')
            c = QLatin1Char(',');
    }
    return out;
}

// Where the caret stands, as the number of characters after it other than grouping
// commas. Regrouping moves commas and drops leading zeros, which stand left of what was
// typed; the figures after the caret stay as they were, so counting them from the end
// keeps the caret after the same digit.
int figuresAfter(const QString& text, int index) {
    int n = 0;
    for (qsizetype i = index; i < text.size(); ++i)
        if (text[i] != QLatin1Char(',')) ++n;
    return n;
}

// The caret goes just before the figure it stood before, past any comma after the
// figure it followed, as where typing goes on.
int indexWithFiguresAfter(const QString& text, int figures) {
    if (figures <= 0) return static_cast<int>(text.size());
    int seen = 0;
    for (int i = static_cast<int>(text.size()) - 1; i >= 0; --i)
        if (text[i] != QLatin1Char(',') && ++seen == figures) return i;
    return 0;
}
}  // namespace

textInput::textInput() {
    // The glow and the box are drawn around their centres, where the control's layout
    // puts them.
    focus_ = createChild("focus", 1);
    focus_->setPosition(58.8, 8.75);
    focus_->setScale(0.992, 0.94);
    drawFocusGlow(*focus_, -kGlowWidth / 2, -kGlowHeight / 2);
    focus_->setVisible(false);

    bg_ = createChild("bg", 2);
    bg_->setPosition(59, 8.9);
    drawFieldBox(*bg_, -59.3, -8.8, kFieldBoxWidth, kFieldBoxHeight);

    input_ = createTextField("input", 3, 3.15, 3.45, 116.5, 16);
    input_->setKind(surface::TextField::Kind::Input);
    input_->setFont(QStringLiteral("SimSun"), 12);
    input_->setColor(0x000000);
    input_->setAlign(surface::TextField::Align::Right);
    centreText(*input_, kDigitsSample, bg_->y() - kFieldBoxHeight / 2, bg_->y() + kFieldBoxHeight / 2);
    // Several points can be typed; the form's edit rule turns a second one away.
    input_->setRestrict(QStringLiteral("0-9."));
    // The commas are the rule's own grouping: deleting next to one deletes the figure.
    input_->setSeparators(QStringLiteral(","));
    input_->setPasteCheck([this](const QString& pasted) { return judgePaste(pasted); });
    input_->setText(QString());
    input_->setOnFocusIn([this] { focus_->setVisible(true); });
    input_->setOnFocusOut([this] { focus_->setVisible(false); });
    input_->setOnChanged([this] { userEdited(); });
    input_->setInputMapping(asciiDigits);
    // The 0 a form shows in an untouched field is there to be typed over.
    input_->setSelectAllOnClick([this] { return input_->text() == QStringLiteral("0"); });
    input_->setContextMenu([this] { return fieldEditMenu(*input_); });
    input_->setAccessible({.role = surface::Role::EditableText,
                           .name = [this] { return accessibleName_.isEmpty() ? rowLabel(*this) : accessibleName_; },
                           .disabled = [this] { return !enabled_; }});
}

void textInput::wid(double width) {
    const double by = width / kFieldBoxWidth;
    focus_->setPosition(58.8 * by, 8.75);
    focus_->setScale(0.992 * by, 0.94);
    bg_->graphics().clear();
    bg_->setPosition(59 * by, 8.9);
    drawFieldBox(*bg_, -59.3 * by, -8.8, width, kFieldBoxHeight);
    input_->setFieldSize(input_->fieldWidth() - (kFieldBoxWidth - width), input_->fieldHeight());
}

textInput::~textInput() = default;

bool textInput::judgePaste(const QString& pasted) {
    hideRefusal();
    if (!pasteRule_) return true;
    const QString ascii = asciiDigits(pasted);
    QString wouldBe = input_->text();
    wouldBe.replace(input_->selectionBegin(), input_->selectionEnd() - input_->selectionBegin(),
                    input_->acceptedInput(ascii));
    const QString why = pasteRule_(ascii, wouldBe);
    if (why.isEmpty()) return true;
    showRefusal(why);
    return false;
}

void textInput::showRefusal(const QString& why) {
    surface::DisplayObject* container = parent();
    surface::Stage* s = stage();
    if (!container || !s) return;
    const QPointF at = container->globalToLocal(localToGlobal({kRefusalTipX, kFieldBoxHeight + kRefusalTipY}));
    refusal_ = std::make_unique<Help>(at.x() - Help::kOffset, at.y() - Help::kOffset, why, *container);
    refusalUntil_ = s->nowMs() + kRefusalShowsMs;
    setOnTick([this] {
        if (surface::Stage* st = stage(); !st || st->nowMs() >= refusalUntil_) hideRefusal();
    });
}

void textInput::hideRefusal() {
    if (refusal_) refusal_->destory();
    refusal_.reset();
    setOnTick(nullptr);
}

surface::DisplayObject* textInput::refusalTip() const { return refusal_ ? refusal_->tip() : nullptr; }

void textInput::setText(const QString& text) {
    input_->setText(text);
    oldVal_ = text;
}

void textInput::setEditRule(EditRule rule, OnEdited onEdited) {
    rule_ = std::move(rule);
    onEdited_ = std::move(onEdited);
}

void textInput::userEdited() {
    hideRefusal();
    const QString edited = input_->text();
    const QString accepted = rule_ ? rule_(edited, oldVal_) : edited;
    if (accepted != edited) {
        // An edit leaves no selection, only the caret to keep.
        const int after = figuresAfter(edited, input_->caretIndex());
        input_->setText(accepted);
        if (input_->hasFocus()) {
            const int caret = indexWithFiguresAfter(accepted, after);
            input_->setSelection(caret, caret);
        }
    }
    oldVal_ = accepted;
    if (onEdited_) onEdited_(accepted);
}

void textInput::tabInx(int index) {
    tabInx_ = index;
    if (enabled_) input_->setTabIndex(index);
}

void textInput::isEnabled(bool on) {
    enabled_ = on;
    input_->setEnabled(on);
    input_->setTabIndex(on ? tabInx_ : -1);
    input_->setColor(on ? 0x000000 : kDisabledText);
    bg_->setAlpha(on ? 100 : kDisabledBoxAlpha);
    if (on) {
        clearPointerHandlers();
    } else {
        setOnRollOver([] {});
        setHandCursor(false);
    }
}

}  // namespace vnl::components
