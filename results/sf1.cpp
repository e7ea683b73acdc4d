#include "results/sf1.h"

namespace vnl {

namespace {

const sfOut::Layout& layout() {
    static const sfOut::Layout l{
        .rows = {{27.8, "t1"}, {51.2, "t2"}, {75.7, "t3"}, {99.7, "t4"}, {123.2, "fee5"}, {148.7, "t6"},
                 {172.7, "fee7"}},
        .total = {198.9, "t7"},
        .unitGap = QStringLiteral("  "),
        .printsFixedAmounts = false,
        .helpAt = {},
    };
    return l;
}

}  // namespace

sf1::sf1(PtSource pt, const classes::TaxTable& table)
    : sfOut(kHeight, std::move(pt), {{classes::kPurchaseChoice, 1}, {classes::kSideChoice, 0}}, layout(), table) {}

}  // namespace vnl
