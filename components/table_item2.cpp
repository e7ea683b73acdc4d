#include "components/table_item2.h"

#include "components/rate_cell.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl::components {

namespace {
constexpr int kLineDepth = 3, kLv1Depth = 4, kLv35Depth = 5, kLv2Depth = 6;
}  // namespace

tableItem2::tableItem2(rates::RateItem data, Pick pick) : rateRow(std::move(data), std::move(pick)) {
    drawRule(kCellX3 + rateCell::kWidth);
    line_ = createChild("line", kLineDepth);
    Dessin::arrondisPlace(*line_, kCellX2, 0, 1, kHeight - 1, 0, palette::kRule, 100);
    lv35_ = addCell("lv35", kLv35Depth, kCellX2, rateCell::kWidth, _data.limit35);
    lv2_ = addCell("lv2", kLv2Depth, kCellX3, rateCell::kWidth, _data.limit5);
    const bool wide = !_data.limit35;
    lv1_ = addCell("lv1", kLv1Depth, kCellX1, wide ? kWideCell : rateCell::kWidth, _data.limit15);
    if (wide) {
        line_->setVisible(false);
        lv35_->setVisible(false);
    }
}

std::vector<std::string> tableItem2::bandRates() const {
    const std::string lv1 = textOf(lv1_);
    return {lv1, textOf(lv2_), _data.limit35 ? textOf(lv35_) : lv1};
}

}  // namespace vnl::components
