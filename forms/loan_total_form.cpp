#include "forms/loan_total_form.h"

#include "components/calculator_state.h"
#include "components/session.h"
#include "engine/number_format.h"
#include "forms/combo_items.h"
#include "forms/rules/options.h"

namespace vnl::forms {

namespace {
constexpr QPointF kRateHelpOffset{-140, 0};
}  // namespace

LoanTotalForm::LoanTotalForm(const LoanKind& kind, const Layout& layout) {
    CalculatorState& state = calculatorState(*this);
    panelRegistry(*this).set(layout.key, this);

    fieldLabel(*this, "zjLabel", 1, {26.9, 77.8}, QStringLiteral("贷款总额"));
    fieldLabel(*this, "zjUnit", 2, {206.6, layout.unitY}, QStringLiteral("元"));
    fieldLabel(*this, "qsLabel", 3, {26.9, layout.termLabelY}, QStringLiteral("贷款期数"));
    fieldLabel(*this, "lvLabel", 4, {39.1, layout.rateLabelY}, QStringLiteral("年利率"));

    // Fields first, with their texts and tab order; the handlers only afterwards, and
    // program text never fires them anyway.
    t1_ = &amountInput(*this, "t1", 20, {80.7, 76}, fieldText(state.zj, numberFormat(*this)), 1);
    const RateField::Layout rateLayout{.name = "t2",
                                       .buttonName = "btn",
                                       .helpName = "help",
                                       .depth = 30,
                                       .field = {80.7, layout.rateY},
                                       .percent = layout.percent,
                                       .button = layout.button,
                                       .help = layout.help,
                                       .tabIndex = 3,
                                       .helpOffset = kRateHelpOffset,
                                       .viewOffset = layout.rateViewOffset};
    rate_ = std::make_unique<RateField>(*this, kind, rateLayout);
    onAmountEdit(*t1_, [this](const QString& text) { calculatorState(*this).zj = stateText(text); });

    // Choosing the item dispatches "onChanged": listened to only from here on, building
    // changes no state and leaves the rate as filled in.
    cb1_ = &formCombo(*this, "cb1", 40, {81, layout.termY}, comboItems(_qs), state.qs);
    cb1_->tabInx(2);
    onTerm_.emplace(*cb1_, [this](int index) {
        calculatorState(*this).qs = index;
        rate_->applyTerm(_qs[index].data);
    });

    Session::of(*this).lvInput = &rate_->field();
    rate_->button().setOnRelease([this] { rate_->openRateView(); });
}

classes::LoanRequest LoanTotalForm::request() const {
    return {.loan = fieldNumber(*t1_), .rate = fieldNumber(t2()), .months = comboNumber(*cb1_)};
}

}  // namespace vnl::forms
