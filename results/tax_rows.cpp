#include "results/tax_rows.h"

#include <string>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::results {

namespace {
constexpr double kRuleLeft = 20;
constexpr double kRuleRight = 327;
}  // namespace

TaxRows::TaxRows(surface::DisplayObject& panel, PanelCopy& copy, double labelX, double amountRight, double unitX)
    : panel_(panel),
      copy_(copy),
      rules_(*panel.createChild("rules", 1)),
      labelX_(labelX),
      amountRight_(amountRight),
      unitX_(unitX) {}

void TaxRows::rowAt(double y) {
    // A rule above every row but the first, in the gap left by the previous one.
    if (lastY_ >= 0 && y > lastY_) drawDottedRule(rules_, kRuleLeft, kRuleRight, y - 3);
    lastY_ = y;
}

surface::TextField& TaxRows::label(const char* text, double y) {
    rowAt(y);
    lastLabel_ = QString::fromUtf8(text);
    const std::string name = "label" + std::to_string(++labels_);
    return addLabel(panel_, name.c_str(), depth_++, labelX_, y, QString::fromUtf8(text));
}

surface::TextField& TaxRows::text(const char* name, double x, double y, const QString& text) {
    rowAt(y);
    surface::TextField& field = addLabel(panel_, name, depth_++, x, y, text);
    copy_.printed(lastLabel_, field);
    return field;
}

surface::TextField& TaxRows::cell(const char* label, const char* name, double y, const QString& unit) {
    if (label) this->label(label, y);
    rowAt(y);
    surface::TextField& field = addFigure(panel_, name, depth_++, amountRight_, y);
    addLabel(panel_, (std::string(name) + "unit").c_str(), depth_++, unitX_, y, unit);
    copy_.figure(lastLabel_, field, unit);
    return field;
}

surface::TextField& TaxRows::printed(const char* label, const char* name, double y, const QString& amount,
                                     const QString& unit) {
    if (label) this->label(label, y);
    rowAt(y);
    surface::TextField& field = addFigure(panel_, name, depth_++, amountRight_, y, amount);
    // The unit's first character lines up with the units of the computed cells; its
    // leading spaces reach back towards the amount.
    qsizetype lead = 0;
    while (lead < unit.size() && unit[lead].isSpace()) ++lead;
    surface::TextField& unitField =
        addLabel(panel_, (std::string(name) + "unit").c_str(), depth_++, unitX_, y, unit.mid(lead));
    const double bare = unitField.textWidth();
    unitField.setText(unit);
    unitField.setX(unitX_ - (unitField.textWidth() - bare));
    copy_.printed(lastLabel_, field, unit);
    return field;
}

void TaxRows::total(const char* name, double y, surface::TextField*& total, surface::TextField*& yuan) {
    rowAt(y);
    total = &addFigure(panel_, name, depth_++, amountRight_, y);
    yuan = &addLabel(panel_, "yuan", depth_++, unitX_, y, QStringLiteral("元"));
    yuan->setVisible(false);
    copy_.figure(kTotalPrefix.trimmed(), *total, QStringLiteral("元"), kTotalPrefix);
}

}  // namespace vnl::results
