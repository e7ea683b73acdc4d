#pragma once
// The list of a prepayment plan's further prepayments (`tqList`), opened from the
// prepayment form: a pop-up in the look of the rate view, titled "提前还款计划", with a
// row per further prepayment (month, amount, handling, 删除) under column captions, and
// below them 添加一笔, how many there are, and 确定. The form's own prepayment is the
// plan's first; the list holds up to ten more. Rows edit the calculator state directly,
// so the list has nothing to apply: 确定, its close button, Escape and a press outside it
// all just close it, and the rows are in month order when it opens and when it closes.
//
// While it is open Tab and Shift+Tab go round its own controls, Enter in an amount closes
// it, and a month field opens the picker above the list (the list stays open under it).

#include <QPointF>

#include <functional>
#include <vector>

#include "components/outside_press_watch.h"
#include "components/pop_up.h"

namespace surface {
class Stage;
class TextField;
}  // namespace surface

namespace vnl {

class MonthField;
class PrepaymentRow;
class SmallButton;
class TitleButton;

class PrepaymentList : public PopUp {
public:
    static constexpr char kName[] = "tqList";
    static constexpr int kDepth = 0;
    static constexpr int kMostRows = 10;
    static constexpr double kWidth = 274;

    // What a new row starts with: the month and handling the form suggests.
    struct NewRow {
        int year = 0, month = 1, handling = 0;
    };
    using Suggest = std::function<NewRow()>;

    // Opens the list with its corner at the stage point `at`, replacing whatever pop-up
    // is on the overlay's depth 0; nullptr while there is no overlay layer. `changed`
    // hears every change in the number of rows.
    static PrepaymentList* open(surface::Stage& stage, QPointF at, Suggest suggest, Callback changed);

    void add();
    void removeRow(int index);
    void destory();

    const std::vector<PrepaymentRow*>& rows() const { return rows_; }
    SmallButton* addButton() const { return add_; }
    SmallButton* okButton() const { return ok_; }
    TitleButton* closeButton() const { return close_; }
    surface::TextField* count() const { return count_; }
    double bodyHeight() const;

protected:
    void onLoad() override;

private:
    void build();
    void buildRows();
    void layout();
    void openPicker(MonthField& field);
    bool inside(QPointF stagePoint) const;
    bool key(int key, int modifiers);
    int rowCount() const;

    Suggest suggest_;
    Callback changed_;
    surface::DisplayObject* body_ = nullptr;
    surface::DisplayObject* rowsLayer_ = nullptr;
    surface::DisplayObject* hitArea_ = nullptr;
    surface::TextField* empty_ = nullptr;
    surface::TextField* count_ = nullptr;
    SmallButton* add_ = nullptr;
    SmallButton* ok_ = nullptr;
    TitleButton* close_ = nullptr;
    std::vector<PrepaymentRow*> rows_;
    // `obj`: closes the list on a press outside it, its picker and its open drop-down.
    components::OutsidePressWatch obj_;
};

}  // namespace vnl
