#pragma once
// The list of the provident-fund rate view: one `tableItem3` per period.

#include "components/rate_list.h"

namespace vnl::components {

class table3 : public rateList {
protected:
    rateRow* makeRow(surface::DisplayObject& into, int index, rates::RateItem item, rateRow::Pick pick) override;
};

}  // namespace vnl::components
