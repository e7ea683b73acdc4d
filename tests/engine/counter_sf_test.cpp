#include <gtest/gtest.h>

#include <array>

#include "engine/counter.h"

using classes::Counter;
using classes::Taxes;
using classes::TaxList;
using classes::Value;

namespace {

const Value kMortgage{"公积金贷款:100元/套;组合贷款或其它贷款:200元/套"};
const Value kStamp{"5元/本"};

TEST(SfCount, WorkedExamples) {
    struct Case {
        double mj, dj;
        std::array<TaxList, 5> want;
    } cases[] = {
        {100,
         10000,
         {TaxList{15000.0, 500.0, 250.0, 80.0, kMortgage, 25.0, kStamp, 15960.0}, TaxList{55500.0, 500.0, 250.0},
          TaxList{30000.0, 500.0, 250.0, 80.0, kMortgage, 25.0, kStamp, 30960.0}, TaxList{15000.0, 300.0, 15880.0},
          TaxList{30000.0, 300.0, 30880.0}}},
        // 90 m² is still a small home: deed tax 1 % of 900,000, no stamp duty.
        {90,
         10000,
         {TaxList{9000.0, 0.0, 225.0, 80.0, kMortgage, 25.0, kStamp, 9435.0}, TaxList{49950.0, 0.0, 225.0},
          TaxList{9000.0, 0.0, 225.0, 80.0, kMortgage, 25.0, kStamp, 9435.0}, TaxList{9000.0, 0.0, 9580.0},
          TaxList{9000.0, 0.0, 9580.0}}},
        // Nothing bought: only the fixed fees remain in the totals.
        {0,
         10000,
         {TaxList{0.0, 0.0, 0.0, 80.0, kMortgage, 25.0, kStamp, 210.0}, TaxList{0.0, 0.0, 0.0},
          TaxList{0.0, 0.0, 0.0, 80.0, kMortgage, 25.0, kStamp, 210.0}, TaxList{0.0, 0.0, 580.0},
          TaxList{0.0, 0.0, 580.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mj);
        EXPECT_EQ(Counter::sfCount(c.mj, c.dj).lists, c.want);
    }
}

TEST(SfCount, JustOverTheSmallHomeThreshold) {
    const Taxes t = Counter::sfCount(90.01, 10000);
    const double price = 90.01 * 10000;
    EXPECT_EQ(t[0][0].number(), price * 0.015);
    EXPECT_EQ(t[0][1].number(), price * 0.0005);
    EXPECT_EQ(t[2][0].number(), price * 0.03);
    EXPECT_EQ(t[3][1].number(), price * 0.0003);
    // The seller's business tax has no area rule.
    EXPECT_EQ(t[1][0].number(), price * 0.0555);
    EXPECT_EQ(Counter::sfCount(50, 10000)[1][0].number(), 500000 * 0.0555);
}

TEST(SfCount, AmountsAreNotRounded) {
    // The total is the plain sum of the unrounded items and the fixed amounts, in order.
    const Taxes t = Counter::sfCount(213.332, 1000);
    EXPECT_EQ(t[0][0].number(), 213.332 * 1000 * 0.015);
    EXPECT_EQ(t[0][7].number(), t[0][0].number() + t[0][1].number() + t[0][2].number() + 80 + 100 + 25 + 5);
    EXPECT_TRUE(t[0][4].isText());
    EXPECT_TRUE(t[2][6].isText());
}

}  // namespace
