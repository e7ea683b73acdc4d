// What counts as a rate from the feed or the cache.

#include <gtest/gtest.h>

#include "qt_printers.h"
#include "rates/rate_text.h"

namespace {

using rates::checkedRate;

struct RateCase {
    const char* text;
    const char* rate;  // what is kept; null: refused
};

class CheckedRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(CheckedRate, KeepsOrRefuses) {
    const auto got = checkedRate(QString::fromUtf8(GetParam().text));
    if (GetParam().rate)
        EXPECT_EQ(got, QString::fromUtf8(GetParam().rate));
    else
        EXPECT_FALSE(got.has_value()) << got->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Accepted, CheckedRate,
                         ::testing::Values(RateCase{"7.20", "7.20"}, RateCase{"4.9", "4.9"}, RateCase{"0", "0"},
                                           RateCase{"0.0001", "0.0001"}, RateCase{"100", "100"},
                                           RateCase{"100.0000", "100.0000"}, RateCase{"05.40", "05.40"},
                                           RateCase{" 4.9 ", "4.9"}, RateCase{"\t7.20\n", "7.20"}));

INSTANTIATE_TEST_SUITE_P(
    Refused, CheckedRate,
    ::testing::Values(RateCase{"4.9abc", nullptr}, RateCase{"1e400", nullptr}, RateCase{"1e1", nullptr},
                      RateCase{"-5", nullptr}, RateCase{"+5", nullptr}, RateCase{"-0", nullptr},
                      RateCase{"4,9", nullptr}, RateCase{"NaN", nullptr}, RateCase{"nan", nullptr},
                      RateCase{"inf", nullptr}, RateCase{"Infinity", nullptr}, RateCase{"0x10", nullptr},
                      RateCase{"\" onmouseover=\"x", nullptr}, RateCase{"", nullptr}, RateCase{"   ", nullptr},
                      RateCase{".", nullptr}, RateCase{"4.", nullptr}, RateCase{".5", nullptr},
                      RateCase{"4.12345", nullptr}, RateCase{"100.0001", nullptr}, RateCase{"100.5", nullptr},
                      RateCase{"101", nullptr}, RateCase{"1000", nullptr}, RateCase{"0007.2", nullptr},
                      RateCase{"4 .9", nullptr}, RateCase{"4.9 %", nullptr}, RateCase{"４.９", nullptr},
                      RateCase{"٤.٩", nullptr}, RateCase{"4.9\xc2\xa0x", nullptr}));

TEST(CheckedRate, TwoHundredThousandDigitsAreNoRate) {
    EXPECT_FALSE(checkedRate(QString(200000, QLatin1Char('9'))).has_value());
    EXPECT_FALSE(checkedRate(QString(200000, QLatin1Char('0'))).has_value());
    EXPECT_FALSE(checkedRate(QStringLiteral("4.") + QString(200000, QLatin1Char('0'))).has_value());
}

}  // namespace
