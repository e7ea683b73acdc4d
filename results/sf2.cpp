#include "results/sf2.h"

namespace vnl {

namespace {

sfOut::Layout layout(bool nonOrdinary) {
    return {
        .labelX = 27,
        .amountRight = 190,
        .unitX = 190,
        .ruleX = 100,
        .rows = {{27.1, nonOrdinary ? "rule1" : "fee1"}, {51.8, "t1"}, {75.7, "rule2"}, {100.3, "rule3"},
                 {123.2, "t2"}, {147.7, "t3"}},
        .total = {0, "total"},
        .unitGap = {},
        .printsFixedAmounts = false,
        .helpAt = {173, 100},
    };
}

}  // namespace

sf2::sf2(bool nonOrdinary, const classes::TaxTable& table)
    : sfOut(kHeight, {},
            {{classes::kPurchaseChoice, 1}, {classes::kSideChoice, 1}, {classes::kHousingChoice, nonOrdinary ? 1 : 0}},
            layout(nonOrdinary), table) {}

}  // namespace vnl
