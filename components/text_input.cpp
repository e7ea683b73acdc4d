#include "components/text_input.h"

#include "components/control_pictures.h"

namespace vnl::components {

namespace {
constexpr surface::Rgb kDisabledText = 0xCCCCCC;
constexpr double kDisabledBoxAlpha = 60;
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
    // Several points can be typed; the form's edit rule turns a second one away.
    input_->setRestrict(QStringLiteral("0-9."));
    input_->setText(QString());
    input_->setOnFocusIn([this] { focus_->setVisible(true); });
    input_->setOnFocusOut([this] { focus_->setVisible(false); });
    input_->setOnChanged([this] { userEdited(); });
}

void textInput::setText(const QString& text) {
    input_->setText(text);
    oldVal_ = text;
}

void textInput::setEditRule(EditRule rule, OnEdited onEdited) {
    rule_ = std::move(rule);
    onEdited_ = std::move(onEdited);
}

void textInput::userEdited() {
    const QString edited = input_->text();
    const QString accepted = rule_ ? rule_(edited, oldVal_) : edited;
    if (accepted != edited) input_->setText(accepted);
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
