#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/counter.h"
#include "engine/locale.h"

using classes::Counter;
using classes::Prepayment;
using classes::Refusal;

namespace {

const std::string kDates = "预计提前还款时间与第一次还款时间有矛盾，请查实!";
const std::string kPaysAll = "您的提前还款额已足够还清所欠贷款！";

class TqCount : public testing::Test {
protected:
    void SetUp() override { classes::Locale::setHostLanguageCode("zh-CN"); }
    void TearDown() override { classes::Locale::setHostLanguageCode(std::nullopt); }

    // The worked example's loan: 500000 yuan over 240 months at 7.56 %, from January 2008.
    static classes::Refusable<Prepayment> example(int year, int month, int kind, double yuan, int clfs) {
        return Counter::tqCount(50, 240, 0.0756, 2008, 1, year, month, kind, yuan / 10000, clfs);
    }
    // The figures of an accepted prepayment (nine texts that fail every check when refused).
    static Prepayment figures(int year, int month, int kind, double yuan, int clfs) {
        return example(year, month, kind, yuan, clfs).resultOr(Prepayment{"refused"});
    }
};

TEST_F(TqCount, WorkedExample) {
    struct Case {
        const char* name;
        int kind, clfs;
        Prepayment want;
    } cases[] = {
        {"partial, reduce the payment",
         1,
         1,
         {"4,046.33", "242,779.79", "177,670.17", "104,046.33", "3,078.26", "70,206.86", "2027年12月", "2027年12月",
          ""}},
        {"partial, shorten the term",
         1,
         0,
         {"4,046.33", "242,779.79", "177,670.17", "104,046.33", "4,052.49", "158,257.25", "2027年12月", "2022年7月",
          ""}},
        {"one-time",
         0,
         0,
         {"4,046.33", "242,779.79", "177,670.17", "437,630.19", "0", "290,709.17", "2027年12月", "2013年1月", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(figures(2013, 1, c.kind, c.kind == 1 ? 100000 : 0, c.clfs), c.want);
    }
}

TEST_F(TqCount, InconsistentDatesAreRefused) {
    // Before the first repayment, and more than N months after it (k = 241).
    for (auto [year, month] : {std::pair{2007, 12}, std::pair{2028, 2}}) {
        EXPECT_EQ(example(year, month, 0, 0, 0), Refusal{kDates});
    }
}

TEST_F(TqCount, PartialAmountThatPaysEverythingIsRefused) {
    EXPECT_EQ(example(2013, 1, 1, 440000, 0), Refusal{kPaysAll});
}

TEST_F(TqCount, PrepaymentInTheFirstMonth) {
    const Prepayment r = figures(2008, 1, 0, 0, 0);
    EXPECT_EQ(r[1], "0");
    EXPECT_EQ(r[2], "0");
    EXPECT_EQ(r[3], "503,150");  // 500000 × (1 + 0.0063)
    EXPECT_EQ(r[7], "2008年1月");
}

TEST_F(TqCount, PrepaymentAfterTheLastRegularPayment) {
    const Prepayment full = figures(2028, 1, 0, 0, 0);  // k = N
    EXPECT_EQ(full[3], "0");
    EXPECT_EQ(full[7], "2028年1月");

    EXPECT_EQ(example(2028, 1, 1, 0, 0), Refusal{kPaysAll});
}

TEST_F(TqCount, PartialAmountOfZeroIsAccepted) {
    const Prepayment r = figures(2013, 1, 1, 0, 1);
    EXPECT_EQ(r[3], "4,046.33");
    EXPECT_EQ(r[7], r[6]);
}

// Shortening the term when less than about one payment is left after the prepayment: the
// count of further months comes out at 0 (rest 2,044.05 yuan): the rest is paid with one
// month's interest in the month after the prepayment month. Or it comes out at -1: the
// regular payment and the prepayment, both counted as principal, exceed the loan, which
// is then paid off in the prepayment month.
TEST_F(TqCount, ShortenWithLessThanOnePaymentLeft) {
    struct Case {
        double yuan;
        const char* newPayment;
        const char* saved;
        const char* lastMonth;
    } cases[] = {
        {428800, "2,056.93", "293,436.1", "2013年2月"},  // count 0: (2044.05…) × 1.0063
        {432000, "0", "292,293.03", "2013年1月"},        // count -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yuan);
        const Prepayment r = figures(2013, 1, 1, c.yuan, 0);
        EXPECT_EQ(r[4], c.newPayment);
        EXPECT_EQ(r[5], c.saved);
        EXPECT_EQ(r[7], c.lastMonth);
        for (const auto& text : r) {
            EXPECT_EQ(text.find("nan"), std::string::npos);
            EXPECT_EQ(text.find("inf"), std::string::npos);
            EXPECT_EQ(text.find("Inf"), std::string::npos);
            EXPECT_EQ(text.find('-'), std::string::npos);
        }
    }
}

TEST_F(TqCount, MonthTextsCrossTheYear) {
    // First repayment December 2010, 13 months: the scheduled last month is December 2011.
    const Prepayment r = Counter::tqCount(10, 13, 0.05, 2010, 12, 2011, 3, 1, 1, 1).result();
    EXPECT_EQ(r[6], "2011年12月");
    EXPECT_EQ(r[7], "2011年12月");
    // First repayment January 2011, 12 months: December 2011; 14 months: February 2012.
    EXPECT_EQ(Counter::tqCount(10, 12, 0.05, 2011, 1, 2011, 3, 0, 0, 0).result()[6], "2011年12月");
    EXPECT_EQ(Counter::tqCount(10, 14, 0.05, 2011, 1, 2011, 3, 0, 0, 0).result()[6], "2012年2月");
}

}  // namespace
