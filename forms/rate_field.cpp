#include "forms/rate_field.h"

#include "components/session.h"
#include "forms/form_parts.h"
#include "surface/stage.h"

namespace vnl::forms {

RateField::RateField(surface::DisplayObject& form, const LoanKind& kind, const Layout& layout)
    : kind_(kind), viewOffset_(layout.viewOffset) {
    const CalculatorState& state = calculatorState(form);
    field_ = &amountInput(form, layout.name, layout.depth, layout.field, kind.initialRate(state), layout.tabIndex);
    field_->lvData(kind.bandRates(state));
    onAmountEdit(*field_);
    fieldLabel(form, layout.name + "Unit", layout.depth + 1, layout.percent, QStringLiteral("%"));
    button_ = form.createChild<TipButton>(layout.buttonName, layout.depth + 2, TipButton::Look::RateTable,
                                          TipButton::kRateTip, TipButton::kRateTipOffset);
    button_->setPosition(layout.button.x(), layout.button.y());
    help_ = form.createChild<TipButton>(layout.helpName, layout.depth + 3, TipButton::Look::Help, kind.rateHelp(),
                                        layout.helpOffset);
    help_->setPosition(layout.help.x(), layout.help.y());
}

void RateField::applyTerm(double months) {
    field_->setText(QString::fromStdString(kind_.bandRate(months, field_->lvData())));
}

void RateField::openRateView() {
    surface::Stage* stage = button_->stage();
    if (!stage) return;
    kind_.openRateView(*stage, button_->localToGlobal({0, 0}) + viewOffset_, field_);
}

}  // namespace vnl::forms
