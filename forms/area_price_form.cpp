#include "forms/area_price_form.h"

#include "components/calculator_state.h"
#include "components/session.h"
#include "engine/number_format.h"
#include "forms/combo_items.h"
#include "forms/rules/amount_field.h"
#include "forms/rules/options.h"

namespace vnl::forms {

namespace {
const QString kRatioHelp = QStringLiteral("也就是贷款占总房价的比例");
constexpr QPointF kRatioHelpOffset{-110, 0};
}  // namespace

AreaPriceForm::AreaPriceForm(const LoanKind& kind, const Layout& layout) {
    CalculatorState& state = calculatorState(*this);
    panelRegistry(*this).set(layout.key, this);

    fieldLabel(*this, "mjLabel", 1, {51.0, 77.8}, QStringLiteral("面积"));
    squaredUnit(*this, "mjUnit", 2, {206.6, 77.8}, QStringLiteral("M"));
    fieldLabel(*this, "djLabel", 4, {51.2, 101.5}, QStringLiteral("单价"));
    squaredUnit(*this, "djUnit", 5, {206.6, 102.5}, QStringLiteral("元/M"));
    fieldLabel(*this, "csLabel", 7, {50.7, 125.8}, QStringLiteral("成数"));
    fieldLabel(*this, "qsLabel", 8, {26.9, 149.3}, QStringLiteral("贷款期数"));
    fieldLabel(*this, "lvLabel", 9, {39.1, 173.4}, QStringLiteral("年利率"));

    // Fields first, with their texts and tab order; the handlers only afterwards, and
    // program text never fires them anyway.
    t1_ = &amountInput(*this, "t1", 20, {80.7, 76}, fieldText(state.mj, numberFormat(*this)), 1);
    t2_ = &amountInput(*this, "t2", 21, {80.7, 100}, fieldText(state.dj, numberFormat(*this)), 2);
    const RateField::Layout rateLayout{.name = "t3",
                                       .buttonName = "btn",
                                       .helpName = "help1",
                                       .depth = 30,
                                       .field = {80.7, 171},
                                       .percent = {207.6, 173.9},
                                       .button = {219, 172},
                                       .help = {239, 173},
                                       .tabIndex = 5,
                                       .helpOffset = layout.rateHelpOffset,
                                       .viewOffset = layout.rateViewOffset};
    rate_ = std::make_unique<RateField>(*this, kind, rateLayout);
    onAmountEdit(*t1_, [this](const QString& text) {
        calculatorState(*this).mj = stateText(text);
        recomputeTotal();
    });
    onAmountEdit(*t2_, [this](const QString& text) {
        calculatorState(*this).dj = stateText(text);
        recomputeTotal();
    });

    // Choosing the items dispatches "onChanged": listened to only from here on, building
    // changes no state and leaves the rate as filled in.
    cb1_ = &formCombo(*this, "cb1", 40, {81, 124}, comboItems(_cs), state.cs);
    cb2_ = &formCombo(*this, "cb2", 41, {81, 147}, comboItems(_qs), state.qs);
    // In reading order: between the price and the rate.
    cb1_->tabInx(3);
    cb2_->tabInx(4);
    onRatio_.emplace(*cb1_, [this](int index) {
        calculatorState(*this).cs = index;
        recomputeTotal();
    });
    onTerm_.emplace(*cb2_, [this](int index) {
        calculatorState(*this).qs = index;
        rate_->applyTerm(_qs[index].data);
    });

    Session::of(*this).lvInput = &rate_->field();
    rate_->button().setOnRelease([this] { rate_->openRateView(); });
    createChild<TipButton>("help", 50, TipButton::Look::Help, kRatioHelp, kRatioHelpOffset)->setPosition(206, 126);
}

classes::LoanRequest AreaPriceForm::request() const {
    return {.loan = fieldNumber(*t1_) * fieldNumber(*t2_) * comboNumber(*cb1_),
            .rate = fieldNumber(t3()),
            .months = comboNumber(*cb2_)};
}

void AreaPriceForm::recomputeTotal() {
    CalculatorState& state = calculatorState(*this);
    state.zj = classes::Value(loanTotalText(state.mj, state.dj, numberFormat(*this), _cs[state.cs].data));
}

}  // namespace vnl::forms
