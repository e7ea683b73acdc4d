#pragma once
// A row of the commercial rate view: the period, then the rates for 1-3 years (`lv1`),
// 3-5 years (`lv35`) and 5-30 years (`lv2`), with the hairline `line` between the first
// two. A period without a 3-5 year rate has one rate for 1-5 years: `lv1` spans both
// columns and `line` and `lv35` are hidden.

#include "components/rate_row.h"

namespace vnl::components {

class tableItem2 : public rateRow {
public:
    static constexpr double kWideCell = 87;

    tableItem2(rates::RateItem data, Pick pick);

    rateCell* lv1() const { return lv1_; }
    rateCell* lv35() const { return lv35_; }
    rateCell* lv2() const { return lv2_; }
    surface::DisplayObject* line() const { return line_; }

protected:
    // lv1, lv2, lv35 (1-3, 5-30, 3-5 years); without a middle band the 1-5 year rate
    // serves 3-5 years as well.
    std::vector<std::string> bandRates() const override;

private:
    rateCell* lv1_ = nullptr;
    rateCell* lv35_ = nullptr;
    rateCell* lv2_ = nullptr;
    surface::DisplayObject* line_ = nullptr;
};

}  // namespace vnl::components
