#include "results/sf1.h"

#include <cmath>

#include "results/add_zero.h"
#include "results/result_text.h"
#include "results/tax_rows.h"
#include "surface/text_field.h"

namespace vnl {

namespace {

// Items of lists 0 and 2 behind t1-t4 and t6.
constexpr std::array<std::size_t, 5> kItems = {0, 1, 2, 3, 5};
// The printed mortgage registration fee and title-certificate stamp duty, which the
// total counts although the engine gives them as texts.
constexpr double kPrintedFees = 100 + 5;

double number(const classes::Value& v) { return v.isNumber() ? v.number() : std::nan(""); }

}  // namespace

sf1::sf1(PtSource pt) : sfOut(kHeight, std::move(pt)) {
    using results::TaxRows;
    TaxRows rows(*this, copy_);
    cells_[0] = &rows.cell("契税", "t1", 27.8);
    cells_[1] = &rows.cell("合同印花税", "t2", 51.2);
    cells_[2] = &rows.cell("交易手续费", "t3", 75.7);
    cells_[3] = &rows.cell("转移登记费", "t4", 99.7);
    rows.printed("抵押登记费", "fee5", 123.2, QStringLiteral("100.00"), QStringLiteral("  元/套"));
    cells_[4] = &rows.cell("配图费", "t6", 148.7);
    rows.printed("权证印花税", "fee7", 172.7, QStringLiteral("5.00"), QStringLiteral("  元/本"));
    rows.total("t7", 198.9, total_, yuan_);
}

void sf1::showResult() {
    const classes::TaxList& list = _outData[pt() == 0 ? 0 : 2];
    auto item = [&](std::size_t i) { return i < list.size() ? list[i] : classes::Value(std::nan("")); };
    double sum = kPrintedFees;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        cells_[i]->setText(cutCents(item(kItems[i])));
        sum += number(item(kItems[i]));
    }
    // From the raw items, so the total may differ by a cent from the sum of the cut cells.
    total_->setText(results::kTotalPrefix + cutCents(sum));
    yuan_->setVisible(true);
}

}  // namespace vnl
