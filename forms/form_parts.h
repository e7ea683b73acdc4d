#pragma once
// The pieces every calculator form is laid out with: grey field labels, units (with the
// superscript 2 of square metres), numeric inputs that apply the amount rule to each
// user edit, and combo boxes set up as the forms show them.

#include <QPointF>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "components/calculator_events.h"
#include "components/combo_box.h"
#include "components/combo_item.h"
#include "components/text_input.h"
#include "engine/value.h"
#include "events/event_dispatcher.h"
#include "surface/display_object.h"
#include "surface/text_field.h"

namespace classes {
class NumberFormat;
}

namespace vnl::forms {

inline constexpr surface::Rgb kLabelColor = 0x5C5C5C;
// Every combo box of the forms: its width and the rows its drop-down shows at once.
inline constexpr double kComboWidth = 119;
inline constexpr int kComboRows = 8;

// A read-only label in SimSun 12, grey, left-aligned and sized to its text.
surface::TextField& fieldLabel(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                               const QString& text);

// A unit label ("M", "元/M") followed by a superscript "2" of size 8 just after it; the
// superscript takes depth + 1.
surface::TextField& squaredUnit(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                                const QString& text);

// What a state text shows in a field: the text itself, or the number it still is in
// `format`'s symbols (the state's initial 0 shows as "0").
QString fieldText(const classes::Value& value, const classes::NumberFormat& format);
// A field text as the state keeps it.
classes::Value stateText(const QString& text);

// A numeric input at `at`, showing `text` (program text: it becomes the last accepted
// text, and nothing fires), at position `tabIndex` of the tab order.
components::textInput& amountInput(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                                   const QString& text, int tabIndex);

// Runs the amount rule on every user edit of `field`, then `effect` with the accepted
// text. Text the program sets does not come here.
void onAmountEdit(components::textInput& field, std::function<void(const QString& text)> effect = {});

// A combo box at `at` with `items`, item `index` chosen, the forms' width and row count.
// Choosing the item here already dispatches "onChanged", so a form listens only after.
components::comboBox& formCombo(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                                std::vector<components::ComboItem> items, int index);

// A field as the calculate action reads it: grouping commas dropped, then a plain
// decimal; anything else is not a number.
double fieldNumber(const components::textInput& field);
// A state text read the same way, for a field that is not built (a row of a closed list).
double stateNumber(const classes::Value& text);
// A combo box as the calculate action reads it: its chosen item's number, or not a
// number when none is chosen.
double comboNumber(const components::comboBox& box);

// A combo box's change listener owned by the form: `effect` gets the chosen index.
class ComboChange {
public:
    ComboChange(components::comboBox& box, std::function<void(int index)> effect);

private:
    TypedListener<events::OnChanged> listener_;
};

}  // namespace vnl::forms
