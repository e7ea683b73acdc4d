#pragma once
// A row of a drop-down list (symbol "listItem"): a light box with the item's label,
// orange-tinted under the pointer. Rows are 16.1 high.

#include <QString>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::components {

class dropDownRow : public surface::DisplayObject {
public:
    static constexpr double kHeight = 16.1;

    dropDownRow(const QString& label, double width);

    void setOver(bool over);
    bool over() const { return over_; }
    surface::TextField* txt() const { return txt_; }

    // The item's index in the list.
    int num = 0;

private:
    void drawBg(bool over);

    surface::DisplayObject* bg_ = nullptr;
    surface::TextField* txt_ = nullptr;
    double width_;
    bool over_ = false;
};

}  // namespace vnl::components
