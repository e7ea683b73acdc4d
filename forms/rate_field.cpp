#include "forms/rate_field.h"

#include "components/session.h"
#include "forms/form_layout.h"
#include "forms/form_parts.h"
#include "surface/stage.h"

namespace vnl::forms {

namespace {
// The sign's glyph fills its advance; one free pixel parts it from the button.
constexpr double kPercentGap = 2;
}  // namespace

surface::TextField& percentSign(surface::DisplayObject& form, std::string name, int depth, QPointF at,
                                double buttonX) {
    surface::TextField& sign = fieldLabel(form, std::move(name), depth, at, QStringLiteral("%"));
    // The label's box holds its text with an equal gutter on either side.
    const double textRight = sign.x() + (sign.fieldWidth() + sign.textWidth()) / 2;
    const double room = buttonX - kPercentGap;
    if (textRight > room) sign.setX(sign.x() - (textRight - room));
    return sign;
}

RateField::RateField(surface::DisplayObject& form, const LoanKind& kind, const Layout& layout)
    : kind_(kind), viewOffset_(layout.viewOffset) {
    const CalculatorState& state = calculatorState(form);
    field_ = &amountInput(form, layout.name, layout.depth, layout.field, kind.initialRate(state), layout.tabIndex);
    field_->lvData(kind.bandRates(state));
    onAmountEdit(*field_);
    percentSign(form, layout.name + "Unit", layout.depth + 1, layout.percent, layout.button.x());
    // What a release does is the form's to say.
    button_ = &addRateButton(form, layout.buttonName, layout.depth + 2, layout.button.x(), layout.button.y(), {});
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
