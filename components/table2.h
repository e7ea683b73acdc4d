#pragma once
// The list of the commercial rate view: one `tableItem2` per period.

#include "components/rate_list.h"

namespace vnl::components {

class table2 : public rateList {
protected:
    rateRow* makeRow(surface::DisplayObject& into, int index, rates::RateItem item, rateRow::Pick pick) override;
};

}  // namespace vnl::components
