// The month keys of rate list labels and the pick of the period in force in a month.
#include <gtest/gtest.h>

#include "forms/month_rate.h"
#include "rates/rate_document.h"
#include "month_form_stage.h"

namespace {

using formtest::builtin;
using formtest::kLong;
using formtest::kMiddle;
using formtest::kShort;
using vnl::forms::monthRates;
using vnl::forms::strToNum;

TEST(MonthKey, YearAndMonthOfLabelsAndDateTexts) {
    const struct {
        const char* text;
        std::optional<int> key;
    } cases[] = {
        {"2007.8.22上限", 200708},  {"2005.3.17-2006.4.27上限", 200503},
        {"2005.1.1日前", 200501},   {"2006.6.", 200606},
        {"2026.11.", 202611},       {"2007.10.1", 200710},
        {"20071022", std::nullopt}, {"", std::nullopt},
        {"年.月", std::nullopt},    {"最新.8.1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(strToNum(QString::fromUtf8(c.text)), c.key) << c.text;
}

rates::RateItem item(const char* label, const char* s, const char* l, const char* m = nullptr) {
    return {QString::fromUtf8(s), QString::fromUtf8(l), m ? rates::RateText(QString::fromUtf8(m)) : std::nullopt,
            QString::fromUtf8(label)};
}

TEST(MonthRates, BuiltInListGivesThePeriodInForce) {
    const rates::RateList list = rates::fromBuiltin().defaultSylvDate;
    using V = std::vector<std::string>;
    const auto rec = [](std::size_t r, bool lower) {
        return V{builtin(r, lower, kShort).toStdString(), builtin(r, lower, kLong).toStdString(),
                 builtin(r, lower, kMiddle).toStdString()};
    };
    // June 2006: the lower level of 2006.4.28; October 2007 and any later month: the upper
    // level of 2007.7.21; August 2007: the lower level of 2007.8.22; March 2007: that of 2007.3.18.
    EXPECT_EQ(monthRates(list, 200606), rec(5, true));
    EXPECT_EQ(monthRates(list, 200710), rec(1, false));
    EXPECT_EQ(monthRates(list, 202605), rec(1, false));
    EXPECT_EQ(monthRates(list, 200708), rec(0, true));
    EXPECT_EQ(monthRates(list, 200703), rec(3, true));
    // January 2005: the short-band rate of 2005.1.1-3.16 also stands for the middle band.
    const QString s = builtin(7, false, kShort), l = builtin(7, false, kLong);
    EXPECT_EQ(monthRates(list, 200501), (V{s.toStdString(), l.toStdString(), s.toStdString()}));
    // February 2005: still 2005.1.1-3.16, a period of one level, not the one before it.
    EXPECT_EQ(monthRates(list, 200502), (V{s.toStdString(), l.toStdString(), s.toStdString()}));
    // Before the oldest period: the last item. Without a middle band its rate for up to 5
    // years serves the middle band too.
    const QString oldShort = formtest::builtinLast(kShort), oldLong = formtest::builtinLast(kLong);
    EXPECT_EQ(monthRates(list, 200412), (V{oldShort.toStdString(), oldLong.toStdString(), oldShort.toStdString()}));
}

// The shipped document: from 2007-09 the preferential level of the period in force.
TEST(MonthRates, TheShippedDocumentGivesThePreferentialRateOfThePeriodInForce) {
    const auto bytes = rates::readDocumentFile(QStringLiteral(LOANCALC_SHIPPED_RATES));
    ASSERT_TRUE(bytes);
    const auto data = rates::settleDocument(*bytes);
    ASSERT_TRUE(data);
    using V = std::vector<std::string>;
    const struct {
        int month;
        V rates;
        const char* period;
    } cases[] = {
        {200903, {"3.78", "4.16", "4.03"}, "2008.12.23: 0.7 of the benchmark"},
        {200812, {"3.78", "4.16", "4.03"}, "2008.12.23, the month it began"},
        {200811, {"3.97", "4.28", "4.16"}, "2008.11.27"},
        {201606, {"3.33", "3.43", "3.33"}, "2015.10.24: until the loan prime rate"},
        {202001, {"4.15", "4.80", "4.15"}, "2019.11.20: the loan prime rate"},
        {202406, {"3.00", "3.50", "3.00"}, "2024.5.18: the prime rate less 45 basis points"},
        {202603, {"2.55", "3.05", "2.55"}, "2025.5.20, the newest"},
        {200708, {"6.12", "6.43", "6.27"}, "2007.8.22 lower level, as before"},
    };
    for (const auto& c : cases) EXPECT_EQ(monthRates(data->defaultSylvDate, c.month), c.rates) << c.period;
}

TEST(MonthRates, ItemsWithoutAMonthAreSkippedAndPicksStayInTheList) {
    // A newest period of three levels, then an undated item, then one two-level period.
    const rates::RateList list = {
        item("2008.3.1上浮", "8.00", "8.50", "8.20"),  item("2008.3.1基准", "7.00", "7.50", "7.20"),
        item("2008.3.1优惠", "6.00", "6.50", "6.20"),  item("说明", "1.00", "1.00", "1.00"),
        item("2006.4.28上限", "6.03", "6.39", "6.12"), item("2006.4.28下限", "5.43", "5.75", "5.51"),
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(monthRates(list, 200805), (V{"6.00", "6.50", "6.20"})) << "from 2007.9 the third item";
    EXPECT_EQ(monthRates(list, 200801), (V{"5.43", "5.75", "5.51"})) << "the undated item is no period";
    // Before the oldest dated period: the last item.
    EXPECT_EQ(monthRates(list, 200601), (V{"5.43", "5.75", "5.51"}));
    const rates::RateList shortList = {item("2008.3.1上限", "7.00", "7.50", "7.20")};
    EXPECT_EQ(monthRates(shortList, 200805), (V{"7.00", "7.50", "7.20"})) << "item 2 does not exist";
    EXPECT_EQ(monthRates({item("最新", "7.00", "7.50")}, 200805), std::nullopt);
    EXPECT_EQ(monthRates({}, 200805), std::nullopt);
}

}  // namespace
