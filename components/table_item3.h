#pragma once
// A row of the provident-fund rate view: the period, then the rates for 1-5 years
// (`lv1`) and 5-30 years (`lv2`).

#include "components/rate_row.h"

namespace vnl::components {

class tableItem3 : public rateRow {
public:
    tableItem3(rates::RateItem data, Pick pick);

    rateCell* lv1() const { return lv1_; }
    rateCell* lv2() const { return lv2_; }

protected:
    std::vector<std::string> bandRates() const override;

private:
    rateCell* lv1_ = nullptr;
    rateCell* lv2_ = nullptr;
};

}  // namespace vnl::components
