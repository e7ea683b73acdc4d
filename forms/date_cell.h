#pragma once
// A year or month cell of the month picker: a centred text on a cell that is clear
// with grey text (look 1) or green with white text (look 2). The picker shows look 2
// on the chosen cell and on the cell under the pointer.

#include <QString>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl {

class dateCell : public surface::DisplayObject {
public:
    dateCell(double width, double height);

    void setText(const QString& text) { txt_->setText(text); }
    const QString& text() const { return txt_->text(); }
    // 1 or 2.
    void look(int which);
    int look() const { return look_; }

private:
    surface::TextField* txt_ = nullptr;
    double width_, height_;
    int look_ = 0;
};

}  // namespace vnl
