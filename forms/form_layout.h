#pragma once
// The small pieces the prepayment and tax forms are laid out with: field labels, units and
// headings, the thin rules between groups, the round options of a choice, the help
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
inline constexpr surface::Rgb kOptionInk = 0x828282;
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

// One option of a choice: a round mark, its label and a click area under both. The
// chosen option of a choice ignores clicks; the form gives the others their action.
class FormOption : public surface::DisplayObject {
public:
    // Where the mark and the label sit from the option's position.
    struct Offsets {
        QPointF mark{-51.1, -1.4};
        QPointF label{-40.5, -6.5};
    };
    static constexpr double kMarkSize = 11;

    FormOption(const QString& label, Offsets offsets);
    explicit FormOption(const QString& label) : FormOption(label, Offsets{}) {}

    void setSelected(bool on);
    bool selected() const { return selected_; }
    // The action of a click; none makes the option ignore clicks.
    void setOnClick(Callback action);
    bool clickable() const { return hit_->hasPointerHandlers(); }
    const QString& label() const { return label_->text(); }

private:
    surface::DisplayObject* mark_ = nullptr;
    surface::TextField* label_ = nullptr;
    surface::DisplayObject* hit_ = nullptr;
    bool selected_ = false;
};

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
