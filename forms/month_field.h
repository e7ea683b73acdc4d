#pragma once
// A month field of the prepayment form (`dateSel1`, `dateSel2`): a box like a combo
// box's that shows a month as "2026年5月" and carries its `year` and `month` (1-12). It
// cannot be typed into; a press on it asks its form to open the month picker. It takes
// the keyboard focus when pressed or tabbed to (green outline); focused, Space, Enter,
// Alt+Down and F4 open the picker too.

#include <QString>

#include <functional>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl {

class MonthField : public surface::DisplayObject {
public:
    // The box of the forms' fields, or a narrower one (the rows of a pop-up list).
    explicit MonthField(double width = kFormWidth);
    static constexpr double kFormWidth = 118.6;

    // The name assistive technology knows the field by where no label on its row names
    // it; by default the label to its left.
    void accessibleName(QString name) { name_ = std::move(name); }

    int year() const { return year_; }
    int month() const { return month_; }
    void year(int val) { year_ = val; }
    void month(int val) { month_ = val; }
    // Sets both numbers and shows them.
    void setMonth(int year, int month);

    const QString& text() const { return txt_->text(); }
    void setText(const QString& text) { txt_->setText(text); }

    // Position in the keyboard tab order.
    void tabInx(int index) { setFocusable(true, index); }

    // What a press on the field does (the form opens the picker).
    void setOnOpen(Callback open) { onOpen_ = std::move(open); }
    // Called after the picker has chosen a year or a month for this field (not after
    // paging): the first-repayment field picks the rate again then.
    void setOnChosen(Callback chosen) { onChosen_ = std::move(chosen); }
    void chosen() const {
        if (onChosen_) onChosen_();
    }

    // The month as the field shows it.
    static QString monthText(int year, int month);

private:
    void open() const {
        if (onOpen_) onOpen_();
    }

    surface::TextField* txt_ = nullptr;
    QString name_;
    Callback onOpen_;
    Callback onChosen_;
    int year_ = 0;
    int month_ = 0;
};

}  // namespace vnl
