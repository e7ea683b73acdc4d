#pragma once
// One month of the detail table (`vnl::components::tableItem`): its main row and, for a
// combination loan, the commercial and provident-fund rows beneath it, shown on demand.
// A click on a combination month's main row opens or closes its part rows; the header's
// box opens or closes all months through the event "collapse".
//
// Every month of a schedule is built at once with its figures, dates and state, but it
// makes its rows (text fields, box, stripes) only when it first comes into the table's
// window: a 360-month table then costs a dozen months' rows until it is scrolled, and
// the month keeps whatever was toggled meanwhile for when its rows appear.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "components/listening_object.h"
#include "engine/cal.h"

namespace vnl {
class ExpandBox;
}

namespace vnl::components {

class listItem;

class tableItem : public ListeningObject {
public:
    // [0] the main row's record, [1] the commercial part, [2] the provident-fund part;
    // a one-loan month holds only [0]. An absent record shows "--".
    using MonthData = std::array<std::optional<classes::Row>, 3>;

    // Settings, given before the month loads.
    void zh(int isZH) { this->isZH = isZH; }
    void data(const MonthData& rows) { _data = rows; }
    void id(int index) { _id = index; }
    void date(QString month) { _date = std::move(month); }
    // A month of a prepayment plan: its copy has the column of the prepayment, which
    // holds `prepaid` in the month of a prepayment (none in any other).
    void planMonth(std::optional<double> prepaid) {
        isPlan_ = true;
        prepaid_ = prepaid;
    }

    // The event of that name: opens the part rows when the box last closed them, else
    // closes them.
    void collapse();
    // The event of that name: the main row's first column turns between month and period.
    void updateDate();

    // Makes the month's rows, once (the table calls it when the month comes into view).
    void reveal();
    bool revealed() const { return hjItem_ != nullptr; }

    // The month's rows as the table shows them, one tab-separated line each: the first
    // column, the type (a combination month's), the four amounts, a plan month's
    // prepayment; the part rows only while open. Also for a month whose rows are not made
    // yet.
    void copyRows(QStringList& into) const;

    // 72 while the part rows are open, else 24.
    double itemHeight() const;
    bool isOpen() const { return open_; }
    // Whether the main row shows (or will show) the period instead of the month.
    bool showsPeriod() const { return period_; }
    // The prepayment of a plan's month, where one stands.
    const std::optional<double>& prepaid() const { return prepaid_; }

    // nullptr until revealed (and the part rows while closed).
    listItem* hjItem() const { return hjItem_; }
    listItem* syItem() const { return syItem_; }
    listItem* gjjItem() const { return gjjItem_; }
    ExpandBox* addMc() const { return add_mc_; }

    int isZH = 0;
    // True while the month is closed as far as the header's box is concerned.
    bool isCollapse = true;

protected:
    void onLoad() override;

private:
    // A click on the main row.
    void toggle();
    void setOpen(bool open);
    void showParts();
    listItem* makeRow(const char* name, int depth, double y, int stripe, std::optional<classes::Row> record,
                      const QString& type);

    MonthData _data{};
    int _id = 0;
    QString _date;
    bool open_ = false;
    bool period_ = false;
    bool isPlan_ = false;
    std::optional<double> prepaid_;
    ExpandBox* add_mc_ = nullptr;
    listItem* hjItem_ = nullptr;
    listItem* syItem_ = nullptr;
    listItem* gjjItem_ = nullptr;
};

}  // namespace vnl::components
