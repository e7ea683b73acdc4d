#include "forms/zh.h"

#include "components/calculator_state.h"
#include "components/session.h"
#include "engine/number_format.h"
#include "forms/combo_items.h"
#include "forms/form_keys.h"
#include "forms/rules/options.h"

namespace vnl {

namespace {
constexpr QPointF kRateHelpOffset{-150, 0};
const forms::RateField::Layout kSyRate{.name = "t2",
                                       .buttonName = "btn",
                                       .helpName = "help",
                                       .depth = 30,
                                       .field = {76.5, 50},
                                       .percent = {200.1, 53.8},
                                       .button = {212, 51},
                                       .help = {231, 52},
                                       .tabIndex = 3,
                                       .helpOffset = kRateHelpOffset,
                                       .viewOffset = {-220, -70}};
const forms::RateField::Layout kGjjRate{.name = "t4",
                                        .buttonName = "btn2",
                                        .helpName = "help1",
                                        .depth = 34,
                                        .field = {76.5, 140.4},
                                        .percent = {200.1, 143.7},
                                        .button = {212, 142},
                                        .help = {231, 143},
                                        .tabIndex = 6,
                                        .helpOffset = kRateHelpOffset,
                                        .viewOffset = {-195, -160}};
}  // namespace

zh::zh() {
    using forms::fieldLabel;
    CalculatorState& state = calculatorState(*this);
    panelRegistry(*this).set(keys::zh, this);

    fieldLabel(*this, "syzjLabel", 1, {0.2, 5.8}, QStringLiteral("商业贷款总额"));
    fieldLabel(*this, "syzjUnit", 2, {197.8, 5.7}, QStringLiteral("元"));
    fieldLabel(*this, "syqsLabel", 3, {0.6, 29.9}, QStringLiteral("商业贷款期数"));
    fieldLabel(*this, "sylvLabel", 4, {11.6, 53.9}, QStringLiteral("商业年利率"));
    fieldLabel(*this, "gjjzjLabel", 5, {-12.0, 95.8}, QStringLiteral("公积金贷款总额"));
    fieldLabel(*this, "gjjzjUnit", 6, {197.8, 96.8}, QStringLiteral("元"));
    fieldLabel(*this, "gjjqsLabel", 7, {-11.7, 120.0}, QStringLiteral("公积金贷款期数"));
    fieldLabel(*this, "gjjlvLabel", 8, {-0.2, 143.9}, QStringLiteral("公积金年利率"));

    // Fields first, with their texts and tab order; the handlers only afterwards, and
    // program text never fires them anyway.
    t1_ = &forms::amountInput(*this, "t1", 20, {76.5, 3}, forms::fieldText(state.syzj, numberFormat(*this)), 1);
    sy_ = std::make_unique<forms::RateField>(*this, forms::LoanKind::commercial(), kSyRate);
    t3_ = &forms::amountInput(*this, "t3", 21, {76.5, 94.4}, forms::fieldText(state.gjjzj, numberFormat(*this)), 4);
    gjj_ = std::make_unique<forms::RateField>(*this, forms::LoanKind::providentFund(), kGjjRate);
    forms::onAmountEdit(*t1_, [this](const QString& text) { calculatorState(*this).syzj = forms::stateText(text); });
    forms::onAmountEdit(*t3_, [this](const QString& text) { calculatorState(*this).gjjzj = forms::stateText(text); });

    // Choosing the items dispatches "onChanged": listened to only from here on, building
    // changes no state and leaves the rates as filled in.
    cb1_ = &forms::formCombo(*this, "cb1", 40, {76, 27}, forms::comboItems(forms::_qs), state.syqs);
    cb2_ = &forms::formCombo(*this, "cb2", 41, {76, 118.4}, forms::comboItems(forms::_gjjqs), state.gjjqs);
    // In reading order: each term between its amount and its rate.
    cb1_->tabInx(2);
    cb2_->tabInx(5);
    onSyTerm_.emplace(*cb1_, [this](int index) {
        calculatorState(*this).syqs = index;
        sy_->applyTerm(forms::_qs[index].data);
    });
    onGjjTerm_.emplace(*cb2_, [this](int index) {
        calculatorState(*this).gjjqs = index;
        gjj_->applyTerm(forms::_gjjqs[index].data);
    });

    for (forms::RateField* rate : {sy_.get(), gjj_.get()}) {
        rate->button().setOnRelease([rate] {
            Session::of(rate->field()).lvInput = &rate->field();
            rate->openRateView();
        });
    }
}

classes::ComboRequest zh::request() const {
    using forms::comboNumber, forms::fieldNumber;
    return {.commercial = {.loan = fieldNumber(*t1_), .rate = fieldNumber(t2()), .months = comboNumber(*cb1_)},
            .providentFund = {.loan = fieldNumber(*t3_), .rate = fieldNumber(t4()), .months = comboNumber(*cb2_)}};
}

}  // namespace vnl
