#include "forms/loan_kind.h"

#include "components/calculator_state.h"
#include "components/lv_table.h"
#include "components/lv_table3.h"
#include "components/session.h"
#include "forms/rules/options.h"

namespace vnl::forms {

namespace {

std::string text(const rates::RateText& rate) { return rate ? rate->toStdString() : std::string(); }

// The commercial list's item whose rates a commercial field starts with; the
// provident-fund list's.
constexpr std::size_t kCommercialItem = 2, kProvidentFundItem = 0;

}  // namespace

const LoanKind& LoanKind::commercial() {
    static const LoanKind kind(true);
    return kind;
}

const LoanKind& LoanKind::providentFund() {
    static const LoanKind kind(false);
    return kind;
}

QString LoanKind::initialRate(const CalculatorState& state) const {
    return (commercial_ ? state.sylv : state.gjjlv).value_or(QString());
}

std::vector<std::string> LoanKind::bandRates(const CalculatorState& state) const {
    const rates::RateList& list = commercial_ ? state.rates.defaultSylvDate : state.rates.defaultGjjlvDate;
    const std::size_t index = commercial_ ? kCommercialItem : kProvidentFundItem;
    const rates::RateItem item = index < list.size() ? list[index] : rates::RateItem{};
    if (commercial_) return {text(item.limit15), text(item.limit5), text(item.limit35)};
    return {text(item.limit15), text(item.limit5)};
}

std::string LoanKind::bandRate(double months, const std::vector<std::string>& lvData) const {
    const double years = months / 12;
    return commercial_ ? commercialBandRate(years, lvData) : providentFundBandRate(years, lvData);
}

void LoanKind::openRateView(surface::Stage& stage, QPointF at, components::textInput* target) const {
    const CalculatorState& state = Session::of(stage).state;
    if (commercial_)
        LvTable::open(stage, at, state.rates.defaultSylvDate, target);
    else
        LvTable3::open(stage, at, state.rates.defaultGjjlvDate, target);
}

}  // namespace vnl::forms
