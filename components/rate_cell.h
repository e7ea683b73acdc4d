#pragma once
// One rate cell of a rate table view's row (`lv1`, `lv35`, `lv2`): the rate with "%"
// centred in it, a background `bg` that lights up under the pointer, and a pick on
// click. A cell whose rate is absent, or does not read as a number, stays blank or
// inert: picking it would put no rate, or not-a-number, into the form's field.

#include <QString>

#include <functional>

#include "rates/lv_types.h"
#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl::components {

class rateCell : public surface::DisplayObject {
public:
    static constexpr double kWidth = 43;
    static constexpr double kHeight = 29;
    // The two looks of `bg`: 1 clear, 2 under the pointer.
    static constexpr surface::Rgb kOver = 0xFFDCB9;

    using OnPick = std::function<void(const rateCell&)>;

    // `onPick` runs when a reacting cell is clicked.
    rateCell(const rates::RateText& rate, double width, OnPick onPick);

    // The rate as the row hands it on: the shown text without its "%" ("" when absent).
    QString rate() const;
    bool reacts() const { return reacts_; }
    surface::TextField* txt() const { return txt_; }
    surface::DisplayObject* bg() const { return bg_; }

private:
    void drawBg(int state);

    double width_;
    bool reacts_ = false;
    surface::DisplayObject* bg_ = nullptr;
    surface::TextField* txt_ = nullptr;
};

}  // namespace vnl::components
