#pragma once
// One further prepayment of a plan, as a row of the plan's list: its month (a narrow
// month field that opens the picker above the list), its amount in yuan, its handling
// (缩短年限 / 减少月供, or 一次还清, which pays off all that is owed and greys the
// amount) and a button that removes it. Every edit is written back to the row's record
// in the calculator state at once, so the form's next calculation sees it, however the
// list is closed.

#include <QString>

#include <functional>
#include <memory>

#include "components/calculator_state.h"
#include "surface/display_object.h"

namespace vnl::components {
class comboBox;
class textInput;
}  // namespace vnl::components

namespace vnl {

class MonthField;
class SmallButton;
namespace forms {
class ComboChange;
}

class PrepaymentRow : public surface::DisplayObject {
public:
    using Record = CalculatorState::FurtherPrepayment;
    static constexpr double kHeight = 24;
    static constexpr double kWidth = 262;
    // The handling combo's items are the record's numbers.
    static constexpr int kShorten = Record::kShorten, kReduce = Record::kReduce, kPayOff = Record::kPayOff;
    // How many tab stops a row takes, from its first.
    static constexpr int kTabStops = 4;

    // Row `number` of the plan (2 for the first further one: the form holds the first),
    // editing the state's record `index`; its controls take the tab stops from `firstTab`.
    PrepaymentRow(int number, int index, int firstTab);
    ~PrepaymentRow() override;

    // What opens the picker for the row's month field, and what removing the row does.
    void setOnOpenPicker(std::function<void(MonthField&)> open) { openPicker_ = std::move(open); }
    void setOnRemove(Callback remove) { remove_ = std::move(remove); }

    MonthField* date() const { return date_; }
    components::textInput* amount() const { return amount_; }
    components::comboBox* handling() const { return handling_; }
    SmallButton* removeButton() const { return removeButton_; }

private:
    Record& record() const;
    void showHandling(int handling);

    int index_;
    MonthField* date_ = nullptr;
    components::textInput* amount_ = nullptr;
    components::comboBox* handling_ = nullptr;
    SmallButton* removeButton_ = nullptr;
    std::unique_ptr<forms::ComboChange> handlingChanged_;
    std::function<void(MonthField&)> openPicker_;
    Callback remove_;
};

}  // namespace vnl
