#include "components/table_item3.h"

#include "components/rate_cell.h"

namespace vnl::components {

tableItem3::tableItem3(rates::RateItem data, Pick pick) : rateRow(std::move(data), std::move(pick)) {
    drawRule(kCellX2 + rateCell::kWidth);
    lv1_ = addCell("lv1", 4, kCellX1, rateCell::kWidth, _data.limit15);
    lv2_ = addCell("lv2", 5, kCellX2, rateCell::kWidth, _data.limit5);
}

std::vector<std::string> tableItem3::bandRates() const { return {textOf(lv1_), textOf(lv2_)}; }

}  // namespace vnl::components
