#pragma once
// The early-repayment form `tqhk` (tab "提前还款"): a running commercial loan's amount,
// term and rate, the months of the first repayment and of the planned prepayment, a
// one-time or partial prepayment with the part's amount, and what a partial prepayment
// should change, and the running loan's repayment method. Choosing the first-repayment month in the month picker puts the rate
// of the period in force then into the rate field.
//
// Built from the calculator state; the input tab bar creates it in its content area,
// layer 1, under the name "panel", at (15, 12), and on calculate takes its request().
// The amount of a partial prepayment only counts with the partial kind: with the
// one-time kind its field is greyed and out of reach, and the request carries 0 for it.

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "components/calculator_events.h"
#include "engine/requests.h"
#include "events/event_dispatcher.h"
#include "surface/display_object.h"
#include "surface/weak.h"

namespace vnl::components {
class comboBox;
class textInput;
}  // namespace vnl::components

namespace vnl::components {
class OptionGroup;
class RadioOption;
}

namespace vnl {

struct CalculatorState;
class MonthField;
class PrepaymentList;
class SmallButton;
namespace forms {
class ComboChange;
}

class tqhk : public surface::DisplayObject {
public:
    // Where the picker of the prepayment month opens from its field's corner.
    static constexpr double kDateSel2PickerX = -45, kDateSel2PickerY = -80;
    static const QString kRateHelp;

    tqhk();
    ~tqhk() override;

    // Prepayment kind: 0 one-time, 1 partial.
    void setSelect1(int val);
    // Handling after a partial prepayment: 0 shorten the term, 1 reduce the payment.
    void setSelect2(int val);
    // The term's band rate from the rate field's band rates.
    void updateLV1(double years);
    // The rate of the period in force in the month `date` (such as "2006.6."), for a
    // term of `years` years.
    void updateLV(double years, const QString& date);
    static std::optional<int> strToNum(const QString& str);

    // The loan and the prepayment as the calculate action reads them: the amounts in
    // units of 10000 yuan, the one place where they are divided.
    classes::PrepayRequest request() const;
    // The plan's further prepayments as the calculator state keeps them: an amount left
    // empty is not a number, for the check to refuse.
    static std::vector<classes::PlannedPrepayment> furtherPrepayments(const CalculatorState& state);

    components::textInput* t1() const { return t1_; }
    components::textInput* t2() const { return t2_; }
    components::textInput* t3() const { return t3_; }
    components::comboBox* cb1() const { return cb1_; }
    // The running loan's method: data kEqualInstallment (等额本息) or kEqualPrincipal (等额本金).
    components::comboBox* cb2() const { return cb2_; }
    static constexpr double kEqualInstallment = 1, kEqualPrincipal = 0;
    // The penalty (违约金) in percent of the amount prepaid.
    components::textInput* t4() const { return t4_; }
    MonthField* dateSel1() const { return dateSel1_; }
    MonthField* dateSel2() const { return dateSel2_; }
    components::RadioOption* rbn(int n) const;
    surface::DisplayObject* block() const { return block_; }
    surface::DisplayObject* btn() const { return btn_; }
    // Opens the list of the plan's further prepayments.
    SmallButton* planButton() const { return planButton_; }
    surface::TextField* planCount() const { return planCount_; }

private:
    void buildLabels();
    void buildMonths();
    void buildTerm();
    void buildMethod();
    void buildPenalty();
    void buildPlan();
    void openPlanList();
    void showPlanCount();
    void openPicker(MonthField& field, double dx, double dy);
    double chosenYears() const;

    components::textInput* t1_ = nullptr;
    components::textInput* t2_ = nullptr;
    components::textInput* t3_ = nullptr;
    components::textInput* t4_ = nullptr;
    components::comboBox* cb1_ = nullptr;
    components::comboBox* cb2_ = nullptr;
    MonthField* dateSel1_ = nullptr;
    MonthField* dateSel2_ = nullptr;
    components::RadioOption* rbn_[4] = {};
    surface::DisplayObject* block_ = nullptr;
    surface::DisplayObject* btn_ = nullptr;
    std::unique_ptr<TypedListener<events::OnChanged>> termChanged_;
    std::unique_ptr<forms::ComboChange> methodChanged_;
    SmallButton* planButton_ = nullptr;
    surface::TextField* planCount_ = nullptr;
    surface::Weak<PrepaymentList> planList_;
    // The handling options are blocked while the one-time kind covers them.
    std::shared_ptr<components::OptionGroup> handling_;
};

}  // namespace vnl
