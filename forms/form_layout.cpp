#include "forms/form_layout.h"

#include <memory>

#include "components/control_pictures.h"
#include "components/help_button_face.h"
#include "forms/form_parts.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::forms {

namespace {

// The prepayment and tax forms' help buttons are a pixel smaller than the others.
const components::HelpButtonLook kSmallHelpLook{13, -1.5, QStringLiteral("Arial"), 11};
constexpr double kRateButtonWidth = 15, kRateButtonHeight = 13;
const QPointF kRateTipOffset{-25, -40};

}  // namespace

surface::TextField& addHeading(surface::DisplayObject& into, std::string name, int depth, double x, double y,
                               const QString& text) {
    surface::TextField& heading = fieldLabel(into, std::move(name), depth, {x, y}, text);
    heading.setFont(QStringLiteral("Microsoft YaHei"), 12);
    return heading;
}

surface::DisplayObject& addRule(surface::DisplayObject& into, std::string name, int depth, double x, double y) {
    surface::DisplayObject& rule = *into.createChild(std::move(name), depth);
    rule.setPosition(x, y);
    rule.graphics().beginFill(palette::kRule);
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
    help.setAccessible({.role = QAccessible::Button,
                        .name = [] { return QStringLiteral("帮助"); },
                        .description = [text] { return text; }});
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
    btn.setAccessible({.role = QAccessible::Button,
                       .name = [] { return QStringLiteral("利率表"); },
                       .description = [] { return QStringLiteral("利率"); }});
    btn.setOnRelease(std::move(open));
    return btn;
}

}  // namespace vnl::forms
