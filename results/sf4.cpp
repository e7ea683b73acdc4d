#include "results/sf4.h"

#include <cmath>

#include "results/add_zero.h"
#include "results/result_text.h"
#include "results/tax_rows.h"
#include "surface/text_field.h"
#include "ui/dessin.h"

namespace vnl {

sf4::sf4(PtSource pt) : sfOut(kHeight, std::move(pt)) {
    using results::TaxRows;
    TaxRows rows(*this);
    rows.printed("预告登记费", "fee1", 27.8, QStringLiteral("50.00"), QStringLiteral(" 元/套"));
    rows.printed("抵押贷款登记费", "fee2", 51.2, QStringLiteral("200.00"), QStringLiteral(" 元/套"));
    cells_[0] = &rows.cell("契税", "t1", 75.7);
    cells_[1] = &rows.cell("合同印花税", "t2", 99.7);
    rows.printed("权证印花税", "fee5", 123.2, QStringLiteral("5.00"), QStringLiteral(" 元"));
    rows.printed("图籍费", "fee6", 147.2, QStringLiteral("25.00"), QStringLiteral(" 元"));
    rows.printed("产证登记费", "fee7", 171.2, QStringLiteral("100.00"), QStringLiteral(" 元"));
    rows.printed("产证代办费", "fee8", 197.2, QStringLiteral("200.00"), QStringLiteral(" 元"));
    rows.total("t3", 222.4, total_, yuan_);
    whiteblock_ = createChild("whiteblock", 100);
    whiteblock_->setPosition(231, 25.5);
    Dessin::arrondisPlace(*whiteblock_, 0, 0, 52, 185, 0, 0xFFFFFF, 100);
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
