#include "results/sf4.h"

#include <algorithm>

#include "surface/text_field.h"
#include "ui/dessin.h"
#include "ui/palette.h"

namespace vnl {

namespace {

constexpr double kCoverX = 231, kCoverY = 25.5, kCoverWidth = 52, kCoverHeight = 185;

const sfOut::Layout& layout() {
    static const sfOut::Layout l{
        .rows = {{27.8, "fee1"}, {51.2, "fee2"}, {75.7, "t1"}, {99.7, "t2"}, {123.2, "fee5"}, {147.2, "fee6"},
                 {171.2, "fee7"}, {197.2, "fee8"}},
        .total = {222.4, "t3"},
        .unitGap = QStringLiteral(" "),
        .printsFixedAmounts = true,
        .helpAt = {},
    };
    return l;
}

}  // namespace

sf4::sf4(PtSource pt, const classes::TaxTable& table)
    : sfOut(kHeight, std::move(pt), {{classes::kPurchaseChoice, 0}}, layout(), table) {
    // The cover reaches down to the last printed amount's box: our substitute fonts sit
    // lower in the box than the ones the 185-pixel cover was made for, and the foot of
    // the last amount would show beneath it.
    double height = kCoverHeight;
    if (!printedAmounts().empty()) {
        const surface::TextField& last = *printedAmounts().back();
        height = std::max(height, last.y() + last.fieldHeight() - kCoverY);
    }
    whiteblock_ = createChild("whiteblock", 100);
    whiteblock_->setPosition(kCoverX, kCoverY);
    Dessin::arrondisPlace(*whiteblock_, 0, 0, kCoverWidth, height, 0, palette::kWhite, 100);
    // The dotted rules stay whole over the cover.
    child("rules")->swapDepths(101);
}

void sf4::show(const classes::TaxResult& result) {
    sfOut::show(result);
    whiteblock_->setVisible(false);
}

}  // namespace vnl
