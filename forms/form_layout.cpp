#include "forms/form_layout.h"

#include <memory>

#include "components/help_button_face.h"
#include "forms/form_parts.h"
#include "forms/tip_button.h"
#include "surface/accessible.h"
#include "ui/palette.h"

namespace vnl::forms {

namespace {

// The prepayment and tax forms' help buttons are a pixel smaller than the others.
const components::HelpButtonLook kSmallHelpLook{13, -1.5, QStringLiteral("Arial"), 11};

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
    help.setAccessible({.role = surface::Role::Button,
                        .name = [] { return QStringLiteral("帮助"); },
                        .description = [text] { return text; }});
    return help;
}

TipButton& addRateButton(surface::DisplayObject& container, std::string name, int depth, double x, double y,
                         std::function<void()> open) {
    auto& btn = *container.createChild<TipButton>(std::move(name), depth, TipButton::Look::RateTable,
                                                  TipButton::kRateTip, TipButton::kRateTipOffset);
    btn.setPosition(x, y);
    btn.setOnRelease(std::move(open));
    return btn;
}

}  // namespace vnl::forms
