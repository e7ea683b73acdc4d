#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/counter.h"
#include "engine/locale.h"
#include "engine/number_format.h"

using classes::Counter;
using classes::Prepayment;
using classes::Refusal;

namespace {

const std::string kDates = "预计提前还款时间与第一次还款时间有矛盾，请查实!";
const std::string kPaysAll = "您的提前还款额已足够还清所欠贷款！";
// The window's symbols, "," and ".".
const classes::NumberFormat kZh{classes::Locale("zh", "CN")};

class TqCount : public testing::Test {
protected:
    // The worked example's loan: 500000 yuan over 240 months at 7.56 %, from January 2008.
    static classes::Refusable<Prepayment> example(int year, int month, int kind, double yuan, int clfs) {
        return Counter::tqCount(50, 240, 0.0756, 2008, 1, year, month, kind, yuan / 10000, clfs, kZh);
    }
    // The figures of an accepted prepayment (nine texts that fail every check when refused).
    static Prepayment figures(int year, int month, int kind, double yuan, int clfs) {
        return example(year, month, kind, yuan, clfs).resultOr(Prepayment{"refused"});
    }
};

// The worked example as banks compute it: the January 2013 payment (the 61st) is made as
// scheduled, 4,046.33 of it, and leaves 433,583.86 owed; the 100,000 yuan prepaid then
// leave 333,583.86. Reducing the payment spreads that over the 179 months left: 3,113.10,
// saving 67,047.97. Shortening the term takes the fewest months whose payment stays at or
// under 4,046.33: 117 months of 4,038.45 from February 2013, the last in October 2022,
// saving 151,794.83. The payoff (437,630.19, saving 290,709.17) was right before.
TEST_F(TqCount, WorkedExample) {
    struct Case {
        const char* name;
        int kind, clfs;
        Prepayment want;
    } cases[] = {
        {"partial, reduce the payment",
         1,
         1,
         {"4,046.33", "242,779.79", "177,670.17", "104,046.33", "3,113.1", "67,047.97", "2027年12月", "2027年12月",
          ""}},
        {"partial, shorten the term",
         1,
         0,
         {"4,046.33", "242,779.79", "177,670.17", "104,046.33", "4,038.45", "151,794.83", "2027年12月", "2022年10月",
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

double number(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    return std::stod(plain);
}

// Months counted from year 0, read back from a month text ("2028年7月").
int monthIndex(const std::string& text) {
    const auto year = text.find("年");
    return std::stoi(text.substr(0, year)) * 12 + std::stoi(text.substr(year + 3)) - 1;
}

// 1,000,000 yuan over 240 months at 4.9 % from March 2025, prepaid in June 2028: paying
// off then costs 899,840.32 and saves 415,592.22. Every partial amount from 850,000 yuan
// to beyond the payoff, in both handlings: refused exactly when the amount and the
// month's payment reach the payoff; otherwise something is still to pay after the
// prepayment month, and never in a month before it.
TEST_F(TqCount, PartialAmountsUpToThePayoff) {
    const auto run = [](double yuan, int clfs) {
        return Counter::tqCount(100, 240, 0.049, 2025, 3, 2028, 6, 1, yuan / 10000, clfs, kZh);
    };
    const Prepayment full = Counter::tqCount(100, 240, 0.049, 2025, 3, 2028, 6, 0, 0, 0, kZh).result();
    ASSERT_EQ(full[3], "899,840.32");
    ASSERT_EQ(full[5], "415,592.22");
    const double payoff = number(full[3]), scheduled = number(full[0]);
    const int prepayMonth = 2028 * 12 + 5;
    for (int clfs : {0, 1}) {
        for (double yuan = 850000; yuan <= 894000; yuan += 25) {
            SCOPED_TRACE(std::to_string(yuan) + (clfs ? " reduce" : " shorten"));
            const auto outcome = run(yuan, clfs);
            if (yuan + scheduled >= payoff - 0.005) {
                // Cent rounding of the texts aside, the payoff itself is refused.
                if (yuan + scheduled > payoff + 0.005) {
                    EXPECT_EQ(outcome, Refusal{kPaysAll});
                }
                continue;
            }
            ASSERT_FALSE(outcome.refused());
            const Prepayment r = outcome.result();
            EXPECT_GT(number(r[4]), 0) << "a payment is still due";
            EXPECT_GT(monthIndex(r[7]), prepayMonth) << r[7];
            if (clfs == 1) {
                EXPECT_EQ(r[7], r[6]);
            }
            for (const auto& text : r) {
                EXPECT_EQ(text.find("nan"), std::string::npos);
                EXPECT_EQ(text.find("inf"), std::string::npos);
                EXPECT_EQ(text.find('-'), std::string::npos);
            }
        }
    }
    // Short of the payoff by 295.88 yuan: that is paid, with a month's interest, in July.
    const Prepayment shortOf = run(893000, 0).result();
    EXPECT_EQ(shortOf[3], "899,544.44");
    EXPECT_EQ(shortOf[4], "297.09");  // 295.88 × (1 + 0.049 / 12)
    EXPECT_EQ(shortOf[5], "415,591.01");  // the payoff's saving less that month's interest, 1.21
    EXPECT_EQ(shortOf[7], "2028年7月");
    // 13,295.88 owed after 880,000: two payments would be above the 6,544.44 of before,
    // three of 4,468.20 are not; they fall in July to September.
    const Prepayment threePayments = run(880000, 0).result();
    EXPECT_EQ(threePayments[4], "4,468.2");
    EXPECT_EQ(threePayments[7], "2028年9月");
}

TEST_F(TqCount, MonthTextsCrossTheYear) {
    // First repayment December 2010, 13 months: the scheduled last month is December 2011.
    const Prepayment r = Counter::tqCount(10, 13, 0.05, 2010, 12, 2011, 3, 1, 1, 1, kZh).result();
    EXPECT_EQ(r[6], "2011年12月");
    EXPECT_EQ(r[7], "2011年12月");
    // First repayment January 2011, 12 months: December 2011; 14 months: February 2012.
    EXPECT_EQ(Counter::tqCount(10, 12, 0.05, 2011, 1, 2011, 3, 0, 0, 0, kZh).result()[6], "2011年12月");
    EXPECT_EQ(Counter::tqCount(10, 14, 0.05, 2011, 1, 2011, 3, 0, 0, 0, kZh).result()[6], "2012年2月");
}

}  // namespace
