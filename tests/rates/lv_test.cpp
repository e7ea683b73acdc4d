/*
 * Pins down the built-in rate tables that getLv2() returns, commercial at index 0 and provident
 * fund at index 1. The expected rows are plain C strings, which expectTable converts and compares
 * with the records in order, so a changed text, a missing row or a different order fails. A last
 * test changes one result and checks that a later call still gives the original values.
 */
#include <gtest/gtest.h>

#include "rates/lv.h"

namespace {

using rates::LevelRecord;
using rates::RateText;

// One expected record: the texts of the upper level, then those of the lower one.
struct Row {
    const char* label;
    std::vector<const char*> top;
    std::vector<const char*> bottom;  // empty: no lower level
};

std::vector<RateText> texts(const std::vector<const char*>& raw) {
    std::vector<RateText> out;
    for (const char* r : raw) out.emplace_back(QString::fromUtf8(r));
    return out;
}

void expectTable(const std::vector<LevelRecord>& table, const std::vector<Row>& rows) {
    // Has to stop here on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(table.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Adds the period to each failure message below, which would otherwise show only the
        // helper's own line.
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(table[i].label, RateText(QString::fromUtf8(rows[i].label)));
        EXPECT_EQ(table[i].tLimit, texts(rows[i].top));
        // An empty bottom stands for a level that doesn't exist: for 2005.1.1-3.16 the record must
        // hold no bLimit at all, so one holding an empty list would fail.
        if (rows[i].bottom.empty())
            EXPECT_FALSE(table[i].bLimit.has_value()) << "an absent lower level is not an empty one";
        else
            EXPECT_EQ(table[i].bLimit, texts(rows[i].bottom));
    }
}

TEST(LvGetLv2, CommercialTableNewestFirstWithTwoBandOldestPeriods) {
    expectTable(classes::Lv::getLv2()[0],
                {
                    {"2007.8.22", {"7.20", "7.56", "7.38"}, {"6.12", "6.43", "6.27"}},
                    {"2007.7.21", {"7.02", "7.38", "7.20"}, {"5.97", "6.27", "6.12"}},
                    {"2007.5.19", {"6.75", "7.20", "6.93"}, {"5.74", "6.12", "5.89"}},
                    {"2007.3.18", {"6.57", "7.11", "6.75"}, {"5.58", "6.04", "5.74"}},
                    {"2006.8.19", {"6.30", "6.84", "6.48"}, {"5.36", "5.81", "5.51"}},
                    {"2006.4.28", {"6.03", "6.39", "6.12"}, {"5.43", "5.75", "5.51"}},
                    {"2005.3.17-2006.4.27", {"5.76", "6.12", "5.85"}, {"5.18", "5.51", "5.27"}},
                    {"2005.1.1-3.16", {"4.95", "5.31"}, {}},
                    {"2005.1.1日前", {"4.77", "5.04"}, {}},
                });
}

TEST(LvGetLv2, ProvidentFundTableHasTwoBandsAndNoLowerLevel) {
    expectTable(classes::Lv::getLv2()[1], {
                                              {"2007.8.22后", {"4.59", "5.04"}, {}},
                                              {"2007.7.21后", {"4.50", "4.95"}, {}},
                                              {"2007.5.19后", {"4.41", "4.86"}, {}},
                                              {"2007.3.18后", {"4.32", "4.77"}, {}},
                                              {"2006.5.8后", {"4.14", "4.59"}, {}},
                                              {"2005.3.17-2006.5.7", {"3.96", "4.41"}, {}},
                                              {"2005.1.1-3.16", {"3.78", "4.23"}, {}},
                                              {"2005.1.1前", {"3.60", "4.05"}, {}},
                                          });
}

TEST(LvGetLv2, EveryCallReturnsFreshData) {
    auto first = classes::Lv::getLv2();
    // Alters the result at three depths: a single text (the second upper rate of 2007.5.19,
    // originally 7.20), a whole lower level, and a whole table. Each has its own check on the
    // second result.
    first[0][2].tLimit[1] = QStringLiteral("9.99");
    first[0][0].bLimit.reset();
    first[1].clear();
    const auto second = classes::Lv::getLv2();
    EXPECT_EQ(second[0][2].tLimit[1], RateText(QStringLiteral("7.20")));
    EXPECT_TRUE(second[0][0].bLimit.has_value());
    EXPECT_EQ(second[1].size(), 8u);
}

}  // namespace
