#pragma once
// The pieces the prepayment and tax forms are laid out with besides those of every form
// (form_parts.h): headings, the thin rules between groups, the help buttons with their
// tips, and the rate table button.

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "components/help_tip.h"
#include "forms/tip_button.h"
#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::forms {

inline constexpr double kRuleLength = 271;

// A heading: a field label in Microsoft YaHei, its box at (x, y).
surface::TextField& addHeading(surface::DisplayObject& into, std::string name, int depth, double x, double y,
                               const QString& text);
// A horizontal rule kRuleLength long and one pixel high from (x, y).
surface::DisplayObject& addRule(surface::DisplayObject& into, std::string name, int depth, double x, double y);

// A control that shows a help tip while the pointer rests on it: the tip goes into
// `container` at the control's position there plus `offset`.
void attachHelpTip(surface::DisplayObject& control, surface::DisplayObject& container, QPointF offset,
                   const QString& text);

// A round "?" help button at (x, y) of `container` with its tip.
surface::DisplayObject& addHelpButton(surface::DisplayObject& container, std::string name, int depth, double x,
                                      double y, QPointF tipOffset, const QString& text);

// The small button beside a rate field that opens the rate table view, the same in every
// form; it shows the tip "利率" and calls `open` when released.
TipButton& addRateButton(surface::DisplayObject& container, std::string name, int depth, double x, double y,
                         std::function<void()> open);

}  // namespace vnl::forms
