#pragma once
// What sets the commercial loan and the provident-fund loan apart in the forms: the
// initial rate, the band rates a rate field carries and how a term picks among them,
// the rate table view, and the help text at the rate.

#include <QPointF>
#include <QString>

#include <string>
#include <vector>

namespace surface {
class Stage;
}
namespace vnl {
struct CalculatorState;
}
namespace vnl::components {
class textInput;
}

namespace vnl::forms {

// The text of the commercial rate's help button.
inline const QString kPreferentialRateHelp = QStringLiteral(
    "优惠利率指首套房贷执行基准利率下浮15％，最低利率指90平米以下首套购房可执行标准利率的七折，"
    "上浮利率指二套以上房贷执行基准利率上浮10％，系统为默认优惠利率，可自行修改。");
// The text of the provident-fund rate's help button.
inline const QString kCurrentRateHelp = QStringLiteral("系统默认为当前利率，如果修改利率，可能与实际支出不符。");

class LoanKind {
public:
    static const LoanKind& commercial();
    static const LoanKind& providentFund();

    bool isCommercial() const { return commercial_; }
    const QString& rateHelp() const { return commercial_ ? kPreferentialRateHelp : kCurrentRateHelp; }

    // The rate a freshly built rate field shows: `sylv` or `gjjlv`, empty when absent.
    QString initialRate(const CalculatorState& state) const;
    // The band rates a freshly built rate field carries: [short, long, middle] of
    // commercial item 2, or [short, long] of provident-fund item 0. A list too short for
    // the item, or an item without a band, gives empty texts there.
    std::vector<std::string> bandRates(const CalculatorState& state) const;
    // The rate of `lvData` for a term of `months` months.
    std::string bandRate(double months, const std::vector<std::string>& lvData) const;
    // Opens this kind's rate table view with its rate list, its corner at the stage
    // point `at`; a pick fills `target`.
    void openRateView(surface::Stage& stage, QPointF at, components::textInput* target) const;

private:
    explicit LoanKind(bool commercial) : commercial_(commercial) {}
    bool commercial_;
};

}  // namespace vnl::forms
