#include <gtest/gtest.h>

#include <cmath>

#include "engine/counter.h"
#include "engine/locale.h"
#include "engine/number_format.h"

using classes::Combination;
using classes::Counter;
using classes::Row;

namespace {

// The texts in the window's symbols, "," and ".".
const classes::NumberFormat kZh{classes::Locale("zh", "CN")};

void expectRow(const Row& r, double byhk, double bylx, double bybj, double dkye) {
    EXPECT_DOUBLE_EQ(r.byhk, byhk);
    EXPECT_DOUBLE_EQ(r.bylx, bylx);
    EXPECT_DOUBLE_EQ(r.bybj, bybj);
    EXPECT_DOUBLE_EQ(r.dkye, dkye);
}

TEST(MixCount, WorkedExampleEqualPrincipal) {
    const Combination c = Counter::mixCount(120000, 0.06, 12, 60000, 0.045, 6, 0, kZh);
    const std::array<std::array<std::string, 3>, 5> texts = {{
        {"180,000", "120,000", "60,000"},
        {"184,687.5", "123,900", "60,787.5"},
        {"4,687.5", "3,900", "787.5"},
        {"20,825", "10,600", "10,225"},
        {"20,456.25", "10,325", "10,131.25"},
    }};
    EXPECT_EQ(c.texts, texts);

    ASSERT_EQ(c.months.size(), 12u);
    expectRow(c.months[0].combined, 20825, 825, 20000, 160000);
    expectRow(c.months[5].combined, 20387.5, 387.5, 20000, 60000);
    ASSERT_TRUE(c.months[5].gjj.has_value());
    EXPECT_EQ(c.months[5].gjj->dkye, 0);
    expectRow(c.months[6].combined, 10300, 300, 10000, 50000);
    for (std::size_t i = 6; i < 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(c.months[i].sy.has_value());
        EXPECT_FALSE(c.months[i].gjj.has_value());
        const Row& s = *c.months[i].sy;
        expectRow(c.months[i].combined, s.byhk, s.bylx, s.bybj, s.dkye);
    }
}

TEST(MixCount, CommercialTermShorter) {
    const Combination c = Counter::mixCount(50000, 0.05, 24, 300000, 0.0325, 120, 1, kZh);
    ASSERT_EQ(c.months.size(), 120u);
    for (std::size_t i = 0; i < 120; ++i) {
        ASSERT_EQ(c.months[i].sy.has_value(), i < 24) << i;
        ASSERT_TRUE(c.months[i].gjj.has_value());
    }
    const Row& g = *c.months[24].gjj;
    expectRow(c.months[24].combined, g.byhk, g.bylx, g.bybj, g.dkye);
    EXPECT_EQ(c.months[23].sy->dkye, 0);
    EXPECT_DOUBLE_EQ(c.months[23].combined.dkye, c.months[23].gjj->dkye);
}

TEST(MixCount, EqualTermsHaveNoAbsentPart) {
    const Combination c = Counter::mixCount(700000, 0.049, 240, 500000, 0.0325, 240, 1, kZh);
    ASSERT_EQ(c.months.size(), 240u);
    for (const auto& t : c.months) ASSERT_TRUE(t.sy && t.gjj);
}

// Each combined text is the sum of the two rounded part figures, not the rounded sum:
// 0.125 + 0.125 would round to 0.25, the parts' 0.13 + 0.13 give 0.26.
TEST(MixCount, CombinedTextsAddTheRoundedParts) {
    // Loan amounts are passed through unchanged, so element 0 shows the rule directly.
    const Combination c = Counter::mixCount(0.125, 0.06, 12, 0.125, 0.045, 12, 0, kZh);
    EXPECT_EQ(c.texts[0][0], "0.26");
    EXPECT_EQ(c.texts[0][1], "0.13");
    EXPECT_EQ(c.texts[0][2], "0.13");
}

TEST(MixCount, NonNumericPartFieldsBecomeZero) {
    // A zero rate makes an equal-installment part not-a-number throughout.
    const Combination c = Counter::mixCount(120000, 0, 12, 60000, 0.045, 6, 1, kZh);
    ASSERT_EQ(c.months.size(), 12u);
    for (const auto& t : c.months) {
        const Row& s = *t.sy;
        EXPECT_EQ(s.byhk, 0);
        EXPECT_EQ(s.bylx, 0);
        EXPECT_EQ(s.bybj, 0);
    }
    // The balance is left as it is, and counts as 0 in the combined row.
    EXPECT_TRUE(std::isnan(c.months[3].sy->dkye));
    EXPECT_DOUBLE_EQ(c.months[3].combined.dkye, c.months[3].gjj->dkye);
    EXPECT_DOUBLE_EQ(c.months[7].combined.dkye, 0);
    for (const auto& t : c.months) {
        EXPECT_FALSE(std::isnan(t.combined.byhk) || std::isnan(t.combined.dkye));
    }
    EXPECT_EQ(c.texts[1][1], "");  // the part's total is not a number
}

}  // namespace
