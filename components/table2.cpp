#include "components/table2.h"

#include <string>

#include "components/table_item2.h"

namespace vnl::components {

rateRow* table2::makeRow(surface::DisplayObject& into, int index, rates::RateItem item, rateRow::Pick pick) {
    return into.createChild<tableItem2>("item" + std::to_string(index), index, std::move(item), std::move(pick));
}

}  // namespace vnl::components
