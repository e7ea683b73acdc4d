#pragma once
// The detail table panel (`vnl::mxTable`, tab "每月本息"): the schedule month by month
// under the repayment method chosen with the two options below it, with the column
// header above. It receives both schedules at once, so switching the method redraws
// without a new calculation; the choice is shared with the loan summary through `_debj_`.
// A copy takes the whole table of the method shown, every month, tab-separated under a
// line of the column titles (a prepayment plan's with a last column of its prepayments);
// there is nothing to copy until a calculation gave a schedule.

#include <memory>

#include "components/detail_schedule.h"
#include "components/method_choice.h"
#include "components/out_data.h"
#include "surface/display_object.h"

namespace vnl {

class Help;

namespace components {
class RadioOption;
class table;
class tableHead;
}  // namespace components

class mxTable : public surface::DisplayObject,
                public MethodChoice,
                public OutData<DetailSchedules>,
                public ScheduleOnMethod {
public:
    static constexpr double kWidth = 388;
    static constexpr double kHeight = 356;
    static inline const QString kHelpText = QStringLiteral(
        "简单的说，等额本金就是每月还贷的本金相同，利息不同；等额本息就是每月还贷的本金利息之和是一样的。");

    // Enters itself in the panel registry as "mxTable"; until a calculation starts the
    // rows show no amounts (`ff` 1).
    mxTable();
    ~mxTable() override;

    // 0 equal principal, 1 equal installment: marks the option, rebuilds the table with
    // every month closed, and records the choice in `_debj_`.
    void setSelect(int val) override;
    void showResult(int val);

    void outData(DetailSchedules value) override;
    const DetailSchedules& outData() const override { return _outData; }
    // Stores the pair and selects `method` (a running loan's), building the table once.
    void showOn(DetailSchedules schedules, int method) override;

    // The copy: the column titles, then every row the table shows (not only those in the
    // window), one line each; empty without a schedule.
    QString copyText() const;

    int id() const { return _id; }
    components::table* list() const { return table_; }
    components::tableHead* head() const { return head_; }
    components::RadioOption* rbn1() const { return rbn1_; }
    components::RadioOption* rbn2() const { return rbn2_; }
    surface::DisplayObject* help() const { return help_; }
    // The open help tip's object, or nullptr.
    surface::DisplayObject* tip() const;

protected:
    void onLoad() override;

private:
    DetailSchedules _outData{};
    int _id = 0;
    components::tableHead* head_ = nullptr;
    components::table* table_ = nullptr;
    components::RadioOption* rbn1_ = nullptr;
    components::RadioOption* rbn2_ = nullptr;
    surface::DisplayObject* help_ = nullptr;
    std::unique_ptr<Help> tip_;
};

}  // namespace vnl
