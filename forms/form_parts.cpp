#include "forms/form_parts.h"

#include <limits>

#include "engine/number_format.h"
#include "forms/rules/amount_field.h"
#include "forms/rules/field_rules.h"

namespace vnl::forms {

namespace {
constexpr double kSuperscriptSize = 8;
// The superscript's top sits this far above the label's, so that it reads raised.
constexpr double kSuperscriptRise = 1;
}  // namespace

surface::TextField& fieldLabel(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                               const QString& text) {
    surface::TextField& label = *form.createTextField(std::move(name), depth, at.x(), at.y(), 0, 0);
    label.setKind(surface::TextField::Kind::Static);
    label.setFont(QStringLiteral("SimSun"), 12);
    label.setColor(kLabelColor);
    label.setAlign(surface::TextField::Align::Left);
    label.setAutoSize(surface::TextField::AutoSize::Left);
    label.setText(text);
    return label;
}

surface::TextField& squaredUnit(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                                const QString& text) {
    surface::TextField& unit = fieldLabel(form, name, depth, at, text);
    // Both fields keep the 2-pixel gutter, so the superscript's field starts where the
    // unit's text ends.
    surface::TextField& two = fieldLabel(form, name + "2", depth + 1,
                                         {at.x() + unit.textWidth(), at.y() - kSuperscriptRise}, QStringLiteral("2"));
    two.setFont(QStringLiteral("SimSun"), kSuperscriptSize);
    return unit;
}

QString fieldText(const classes::Value& value, const classes::NumberFormat& format) {
    return QString::fromStdString(value.isText() ? value.text() : format.format(value.number()));
}

classes::Value stateText(const QString& text) { return classes::Value(text.toStdString()); }

components::textInput& amountInput(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                                   const QString& text, int tabIndex) {
    auto& field = *form.createChild<components::textInput>(std::move(name), depth);
    field.setPosition(at.x(), at.y());
    field.setText(text);
    field.tabInx(tabIndex);
    return field;
}

void onAmountEdit(components::textInput& field, std::function<void(const QString& text)> effect) {
    field.setEditRule(
        [](const QString& edited, const QString& oldVal) {
            return QString::fromStdString(amountFieldText(edited.toStdString(), oldVal.toStdString()));
        },
        std::move(effect));
    field.setPasteRule([](const QString& pasted, const QString& wouldBe) {
        return QString::fromStdString(amountPasteRefusal(pasted.toStdString(), wouldBe.toStdString()));
    });
}

components::comboBox& formCombo(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                                std::vector<components::ComboItem> items, int index) {
    auto& box = *form.createChild<components::comboBox>(std::move(name), depth);
    box.setPosition(at.x(), at.y());
    box.dataProvider(std::move(items));
    box.selectedIdx(index);
    box.wid(kComboWidth);
    box._rowNum = kComboRows;
    return box;
}

ComboChange::ComboChange(components::comboBox& box, std::function<void(int index)> effect)
    : listener_([box = &box, effect = std::move(effect)](const events::OnChanged&) {
          if (auto index = box->selectedIdx()) effect(*index);
      }) {
    box.addEventListener<events::OnChanged>(listener_);
}

double fieldNumber(const components::textInput& field) { return toNumber(arrange(field.text().toStdString())); }

double stateNumber(const classes::Value& text) { return toNumber(arrange(text)); }

double comboNumber(const components::comboBox& box) {
    return box.data().value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace vnl::forms
