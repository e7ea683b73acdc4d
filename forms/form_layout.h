#pragma once
// The small pieces the prepayment and tax forms are laid out with: field labels, units and
// headings, the thin rules between groups, the help
// buttons with their tips, and the rate table button.

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "components/help_tip.h"
#include "components/text_input.h"
#include "engine/value.h"
#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::forms {

inline constexpr surface::Rgb kLabelInk = 0x5C5C5C;
inline constexpr double kRuleLength = 271;

// A read-only SimSun 12 text (field labels and units) with its box at (x, y).
surface::TextField& addLabel(surface::DisplayObject& into, std::string name, int depth, double x, double y,
                             const QString& text, surface::Rgb ink = kLabelInk);
// A heading: the same in Microsoft YaHei.
surface::TextField& addHeading(surface::DisplayObject& into, std::string name, int depth, double x, double y,
                               const QString& text);
// "M" (or "元/M") with a small raised "2" just after it.
surface::DisplayObject& addSquareMetreUnit(surface::DisplayObject& into, std::string name, int depth, double x,
                                           double y, const QString& prefix);
// A horizontal rule kRuleLength long and one pixel high from (x, y).
surface::DisplayObject& addRule(surface::DisplayObject& into, std::string name, int depth, double x, double y);

// A control that shows a help tip while the pointer rests on it: the tip goes into
// `container` at the control's position there plus `offset`.
void attachHelpTip(surface::DisplayObject& control, surface::DisplayObject& container, QPointF offset,
                   const QString& text);

// A round "?" help button at (x, y) of `container` with its tip.
surface::DisplayObject& addHelpButton(surface::DisplayObject& container, std::string name, int depth, double x,
                                      double y, QPointF tipOffset, const QString& text);

// The small button beside a rate field that opens the rate table view; it shows the tip
// "利率" and calls `open` when released.
surface::DisplayObject& addRateButton(surface::DisplayObject& container, std::string name, int depth, double x,
                                      double y, std::function<void()> open);

// The amount-field rule every numeric field of a form runs on each edit.
components::textInput::EditRule amountRule();

// A state text as a field shows it: the number 0 a text starts as shows as "0".
QString stateFieldText(const classes::Value& value);

}  // namespace vnl::forms
