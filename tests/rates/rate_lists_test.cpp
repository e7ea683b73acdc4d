#include <gtest/gtest.h>

#include "feed_samples.h"
#include "rates/lv.h"
#include "rates/rate_lists.h"

namespace {

using namespace rates;
using ratestest::item;

RateText t(const char* text) { return QString::fromUtf8(text); }

TEST(ReArrayLv, BuiltInTablesGiveSixteenAndEightItems) {
    const auto tables = classes::Lv::getLv2();
    const RateList sy = reArrayLv(tables[0]);
    ASSERT_EQ(sy.size(), 16u);
    // An upper and a lower item for each of the seven periods with a lower level.
    for (std::size_t i = 0; i < 7; ++i) {
        const LevelRecord& r = tables[0][i];
        EXPECT_EQ(sy[2 * i], (RateItem{r.tLimit[0], r.tLimit[1], r.tLimit[2], *r.label + "上限"}));
        EXPECT_EQ(sy[2 * i + 1], (RateItem{(*r.bLimit)[0], (*r.bLimit)[1], (*r.bLimit)[2], *r.label + "下限"}));
    }
    EXPECT_EQ(sy[14], item("4.95", "5.31", nullptr, "2005.1.1-3.16"));
    EXPECT_EQ(sy[15], item("4.77", "5.04", nullptr, "2005.1.1日前"));

    const RateList gjj = reArrayLv(tables[1]);
    ASSERT_EQ(gjj.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(gjj[i].label, *tables[1][i].label);
        EXPECT_EQ(gjj[i].limit15, tables[1][i].tLimit[0]);
        EXPECT_EQ(gjj[i].limit5, tables[1][i].tLimit[1]);
        EXPECT_FALSE(gjj[i].limit35.has_value());
    }
}

TEST(ReArrayLv, EmptyLowerLevelCountsAsNone) {
    const LevelRecord r{t("2009.1.1"), {t("1.00"), t("2.00"), t("3.00")}, std::vector<RateText>{}};
    EXPECT_EQ(reArrayLv({r}), (RateList{item("1.00", "2.00", "3.00", "2009.1.1")}));
}

FeedPeriod period(const char* start, int levels) {
    FeedPeriod p{t(start), {}};
    for (int i = 0; i < levels; ++i) {
        const QString v = QString::number(i + 1) + ".00";
        p.levels.push_back(FeedLevel{v, v, v});
    }
    return p;
}

struct SuffixCase {
    int levels;
    std::vector<const char*> commercial;  // labels of the items, in order
    std::vector<const char*> providentFund;
    friend void PrintTo(const SuffixCase& c, std::ostream* os) { *os << c.levels << " levels"; }
};

class SuffixRules : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(SuffixRules, LabelsAndLevelOrder) {
    const SuffixCase& c = GetParam();
    const std::vector<FeedPeriod> periods{period("2008.1.1", c.levels)};
    auto check = [&c](const RateList& list, const std::vector<const char*>& labels) {
        ASSERT_EQ(list.size(), labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(list[i].label, QString::fromUtf8(labels[i]));
            // Item i comes from level i; a period without levels has no rates.
            const RateText expected = c.levels == 0 ? std::nullopt : RateText(QString::number(i + 1) + ".00");
            EXPECT_EQ(list[i].limit15, expected);
            EXPECT_EQ(list[i].limit5, expected);
            EXPECT_EQ(list[i].limit35, expected);
        }
    };
    check(commercialList(periods), c.commercial);
    check(providentFundList(periods), c.providentFund);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SuffixRules,
    ::testing::Values(SuffixCase{0, {"2008.1.1"}, {"2008.1.1"}}, SuffixCase{1, {"2008.1.1"}, {"2008.1.1"}},
                      SuffixCase{2, {"2008.1.1上限", "2008.1.1下限"}, {"2008.1.1上限", "2008.1.1下限"}},
                      SuffixCase{3, {"2008.1.1上浮", "2008.1.1基准", "2008.1.1优惠"}, {"2008.1.1上限", "2008.1.1下限"}},
                      SuffixCase{4,
                                 {"2008.1.1上浮", "2008.1.1基准", "2008.1.1优惠", "2008.1.1最低"},
                                 {"2008.1.1上限", "2008.1.1下限"}},
                      SuffixCase{5,
                                 {"2008.1.1上浮", "2008.1.1基准", "2008.1.1优惠", "2008.1.1最低"},
                                 {"2008.1.1上限", "2008.1.1下限"}}),
    [](const auto& info) { return "Levels" + std::to_string(info.param.levels); });

TEST(FeedLists, PeriodsAreReversedButLevelsKeepTheirOrder) {
    const std::vector<FeedPeriod> periods{period("2001.1.1", 2), period("2002.2.2", 3)};
    const RateList sy = commercialList(periods);
    ASSERT_EQ(sy.size(), 5u);
    EXPECT_EQ(sy[0].label, "2002.2.2上浮");
    EXPECT_EQ(sy[0].limit15, t("1.00"));
    EXPECT_EQ(sy[2].label, "2002.2.2优惠");
    EXPECT_EQ(sy[2].limit15, t("3.00"));
    EXPECT_EQ(sy[3].label, "2001.1.1上限");
    EXPECT_EQ(sy[4].label, "2001.1.1下限");
    EXPECT_EQ(sy[4].limit15, t("2.00"));
}

TEST(FeedLists, MissingAttributesStayAbsent) {
    FeedPeriod p{std::nullopt, {FeedLevel{t("1.00"), std::nullopt, std::nullopt}, FeedLevel{}}};
    const RateList sy = commercialList({p});
    ASSERT_EQ(sy.size(), 2u);
    EXPECT_EQ(sy[0], (RateItem{t("1.00"), std::nullopt, std::nullopt, "上限"}));
    EXPECT_EQ(sy[1], (RateItem{std::nullopt, std::nullopt, std::nullopt, "下限"}));
}

TEST(DefaultRecord, TakesTheItemsRatesWithAnEmptyLowerLevel) {
    const RateList list = ratestest::normalCommercial();
    const LevelRecord r = defaultRecord(list, 2);
    EXPECT_EQ(r.label, t("2008.12.23优惠"));
    EXPECT_EQ(r.tLimit, (std::vector<RateText>{t("3.78"), t("4.16"), t("4.03")}));
    ASSERT_TRUE(r.bLimit.has_value());
    EXPECT_TRUE(r.bLimit->empty());
}

TEST(DefaultRecord, ListTooShortGivesAbsentRates) {
    const LevelRecord r = defaultRecord(RateList{item("1.00", "2.00", "3.00", "x"), item("1", "2", "3", "y")}, 2);
    EXPECT_FALSE(r.label.has_value());
    EXPECT_EQ(r.tLimit, (std::vector<RateText>{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(r.bLimit, std::vector<RateText>{});
}

TEST(Settle, BuiltinPicksTheRecordByTableIndex) {
    const RateData d = fromBuiltin();
    EXPECT_EQ(d.source, RateSource::Builtin);
    EXPECT_EQ(d.defaultSyLv, classes::Lv::getLv2()[0][2]);
    EXPECT_EQ(d.defaultSyLv.tLimit[1], t("7.20"));
    EXPECT_EQ(d.defaultSyLv.bLimit, (std::vector<RateText>{t("5.74"), t("6.12"), t("5.89")}));
    EXPECT_EQ(d.defaultGjjLv, classes::Lv::getLv2()[1][0]);
    EXPECT_EQ(d.defaultGjjLv.tLimit[1], t("5.04"));
    // The list's third item is another period than the default record.
    EXPECT_EQ(d.defaultSylvDate[2].label, "2007.7.21上限");
    EXPECT_EQ(d.defaultSylvDate.size(), 16u);
    EXPECT_EQ(d.defaultGjjlvDate.size(), 8u);
    EXPECT_FALSE(d.note.has_value());
}

TEST(Settle, CacheRebuildsTheDefaultsFromItemTwoAndItemZero) {
    const RateData d = fromCache(ratestest::normalCommercial(), ratestest::normalProvidentFund());
    EXPECT_EQ(d.source, RateSource::Cache);
    EXPECT_EQ(d.defaultSyLv, defaultRecord(ratestest::normalCommercial(), 2));
    EXPECT_EQ(d.defaultGjjLv.label, t("2007.8.22后上限"));
    EXPECT_EQ(d.defaultGjjLv.tLimit, (std::vector<RateText>{t("4.59"), t("5.04"), std::nullopt}));
    EXPECT_FALSE(d.note.has_value());
}

TEST(SourceName, MatchesTheToolsOutput) {
    EXPECT_STREQ(sourceName(RateSource::Feed), "feed");
    EXPECT_STREQ(sourceName(RateSource::Cache), "cache");
    EXPECT_STREQ(sourceName(RateSource::Builtin), "builtin");
}

}  // namespace
