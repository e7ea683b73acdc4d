#include "components/table3.h"

#include <string>

#include "components/table_item3.h"

namespace vnl::components {

rateRow* table3::makeRow(surface::DisplayObject& into, int index, rates::RateItem item, rateRow::Pick pick) {
    return into.createChild<tableItem3>("item" + std::to_string(index), index, std::move(item), std::move(pick));
}

}  // namespace vnl::components
