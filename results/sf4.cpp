#include "results/sf4.h"

#include <algorithm>
#include <cmath>

#include "results/add_zero.h"
#include "results/result_text.h"
#include "results/tax_rows.h"
#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl {

namespace {
constexpr double kCoverX = 231, kCoverY = 25.5, kCoverWidth = 52, kCoverHeight = 185;
}  // namespace

sf4::sf4(PtSource pt) : sfOut(kHeight, std::move(pt)) {
    using results::TaxRows;
    TaxRows rows(*this, copy_);
    rows.printed("预告登记费", "fee1", 27.8, QStringLiteral("50.00"), QStringLiteral(" 元/套"));
    rows.printed("抵押贷款登记费", "fee2", 51.2, QStringLiteral("200.00"), QStringLiteral(" 元/套"));
    cells_[0] = &rows.cell("契税", "t1", 75.7);
    cells_[1] = &rows.cell("合同印花税", "t2", 99.7);
    rows.printed("权证印花税", "fee5", 123.2, QStringLiteral("5.00"), QStringLiteral(" 元"));
    rows.printed("图籍费", "fee6", 147.2, QStringLiteral("25.00"), QStringLiteral(" 元"));
    rows.printed("产证登记费", "fee7", 171.2, QStringLiteral("100.00"), QStringLiteral(" 元"));
    const surface::TextField& last =
        rows.printed("产证代办费", "fee8", 197.2, QStringLiteral("200.00"), QStringLiteral(" 元"));
    rows.total("t3", 222.4, total_, yuan_);
    // The cover reaches down to the last printed amount's box: our substitute fonts sit
    // lower in the box than the ones the 185-pixel cover was made for, and the foot of
    // "200.00" would show beneath it.
    whiteblock_ = createChild("whiteblock", 100);
    whiteblock_->setPosition(kCoverX, kCoverY);
    const double height = std::max(kCoverHeight, last.y() + last.fieldHeight() - kCoverY);
    Dessin::arrondisPlace(*whiteblock_, 0, 0, kCoverWidth, height, 0, palette::kWhite, 100);
    // The dotted rules stay whole over the cover.
    rows.rules().swapDepths(101);
}

void sf4::showResult() {
    const classes::TaxList& list = _outData[pt() == 0 ? 3 : 4];
    auto item = [&](std::size_t i) { return i < list.size() ? list[i] : classes::Value(std::nan("")); };
    cells_[0]->setText(cutCents(item(0)));
    cells_[1]->setText(cutCents(item(1)));
    total_->setText(results::kTotalPrefix + cutCents(item(2)));
    yuan_->setVisible(true);
    whiteblock_->setVisible(false);
}

}  // namespace vnl
