#include "forms/form_layout.h"

#include <memory>

#include "components/control_pictures.h"
#include "components/help_button_face.h"
#include "engine/number_format.h"
#include "forms/rules/amount_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::forms {

namespace {

constexpr surface::Rgb kRuleInk = 0xD2D2D2;
constexpr double kLabelHeight = 18;
// The prepayment and tax forms' help buttons are a pixel smaller than the others.
const components::HelpButtonLook kSmallHelpLook{13, -1.5, QStringLiteral("Arial"), 11};
constexpr double kRateButtonWidth = 15, kRateButtonHeight = 13;
const QPointF kRateTipOffset{-25, -40};

surface::TextField& staticText(surface::DisplayObject& into, std::string name, int depth, double x, double y,
                               const QString& text, const QString& family, surface::Rgb ink) {
    surface::TextField& field = *into.createTextField(std::move(name), depth, x, y, 10, kLabelHeight);
    field.setKind(surface::TextField::Kind::Static);
    field.setFont(family, 12);
    field.setColor(ink);
    field.setAutoSize(surface::TextField::AutoSize::Left);
    field.setText(text);
    return field;
}

}  // namespace

surface::TextField& addLabel(surface::DisplayObject& into, std::string name, int depth, double x, double y,
                             const QString& text, surface::Rgb ink) {
    return staticText(into, std::move(name), depth, x, y, text, QStringLiteral("SimSun"), ink);
}

surface::TextField& addHeading(surface::DisplayObject& into, std::string name, int depth, double x, double y,
                               const QString& text) {
    return staticText(into, std::move(name), depth, x, y, text, QStringLiteral("Microsoft YaHei"), kLabelInk);
}

surface::DisplayObject& addSquareMetreUnit(surface::DisplayObject& into, std::string name, int depth, double x,
                                           double y, const QString& prefix) {
    surface::DisplayObject& unit = *into.createChild(std::move(name), depth);
    unit.setPosition(x, y);
    surface::TextField& base = addLabel(unit, "base", 1, 0, 0, prefix);
    surface::TextField& two = *unit.createTextField("sup", 2, base.textWidth() + 2, -2, 10, 12);
    two.setKind(surface::TextField::Kind::Static);
    two.setFont(QStringLiteral("SimSun"), 8);
    two.setColor(kLabelInk);
    two.setAutoSize(surface::TextField::AutoSize::Left);
    two.setText(QStringLiteral("2"));
    return unit;
}

surface::DisplayObject& addRule(surface::DisplayObject& into, std::string name, int depth, double x, double y) {
    surface::DisplayObject& rule = *into.createChild(std::move(name), depth);
    rule.setPosition(x, y);
    rule.graphics().beginFill(kRuleInk);
    rule.graphics().drawRect(0, 0, kRuleLength, 1);
    rule.graphics().endFill();
    return rule;
}

void attachHelpTip(surface::DisplayObject& control, surface::DisplayObject& container, QPointF offset,
                   const QString& text) {
    auto tip = std::make_shared<std::optional<Help>>();
    surface::Weak<surface::DisplayObject> where = container.weak();
    surface::DisplayObject* self = &control;
    control.setOnRollOver([tip, where, self, offset, text] {
        if (*tip) (*tip)->destory();
        tip->reset();
        if (surface::DisplayObject* c = where.get())
            tip->emplace(self->x() + offset.x(), self->y() + offset.y(), text, *c);
    });
    control.setOnRollOut([tip] {
        if (*tip) (*tip)->destory();
        tip->reset();
    });
}

surface::DisplayObject& addHelpButton(surface::DisplayObject& container, std::string name, int depth, double x,
                                      double y, QPointF tipOffset, const QString& text) {
    surface::DisplayObject& help = *container.createChild(std::move(name), depth);
    help.setPosition(x, y);
    components::drawHelpButtonFace(help, kSmallHelpLook);
    help.setHandCursor(false);
    attachHelpTip(help, container, tipOffset, text);
    return help;
}

surface::DisplayObject& addRateButton(surface::DisplayObject& container, std::string name, int depth, double x,
                                      double y, std::function<void()> open) {
    surface::DisplayObject& btn = *container.createChild(std::move(name), depth);
    btn.setPosition(x, y);
    auto& g = btn.graphics();
    Dessin::arrondisPlace(g, 0, 0, kRateButtonWidth, kRateButtonHeight, 2, palette::kGreen, 100);
    Dessin::arrondisPlace(g, 1, 1, kRateButtonWidth - 2, kRateButtonHeight - 2, 1, palette::kWhite, 100);
    // Three rows of a table.
    g.beginFill(palette::kGreen);
    for (double rowY : {3.5, 6.0, 8.5}) g.drawRect(3.5, rowY, kRateButtonWidth - 7, 1);
    g.endFill();
    attachHelpTip(btn, container, kRateTipOffset, QStringLiteral("利率"));
    btn.setOnRelease(std::move(open));
    return btn;
}

components::textInput::EditRule amountRule() {
    return [](const QString& edited, const QString& oldVal) {
        return QString::fromStdString(amountFieldText(edited.toStdString(), oldVal.toStdString()));
    };
}

QString stateFieldText(const classes::Value& value) {
    if (value.isText()) return QString::fromStdString(value.text());
    return QString::fromStdString(classes::NumberFormat().format(value.number()));
}

}  // namespace vnl::forms
