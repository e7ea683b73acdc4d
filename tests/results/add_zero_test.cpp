// Two-decimal texts: completing the engine's texts, and cutting raw fees.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/locale.h"
#include "engine/number_format.h"
#include "results/add_zero.h"

namespace {

TEST(AddZero, CompletesOrCutsToTwoDecimals) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},
        {"1,234.5", "1,234.50"},
        {"1,234", "1,234.00"},
        {"0.125", "0.12"},
        {"0", "0.00"},
        {"99,999,999.99", "99,999,999.99"},
        {"1.5e+15", "1.5e+15"},  // padding would corrupt the exponent
        {"1e-7", "1e-7"},
    };
    for (const Case& c : cases) EXPECT_EQ(vnl::addZero(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}

// The tax panels' fees in the window's symbols, "," and ".".
const classes::NumberFormat kZh{classes::Locale("zh", "CN")};

TEST(CutCents, CutsInsteadOfRounding) {
    struct Case {
        double in;
        const char* out;
    };
    const Case cases[] = {
        {12.349, "12.34"},
        {617.2835, "617.28"},
        {15000, "15,000.00"},
        {0.29, "0.29"},  // 0.29 * 100 is 28.999...: cutting the binary value would give 0.28
        {319.99679999999995, "319.99"},
        {2.5 * 90.01, "225.02"},
        {99999999.99, "99,999,999.99"},
        {0.0099, "0.00"},
        {1e-7, "0.00"},  // the number text would be an exponent form
        {0, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(vnl::cutCents(c.in, kZh).toStdString(), c.out) << c.in;
}

TEST(CutCents, TextsAndNaNShowNothing) {
    EXPECT_EQ(vnl::cutCents(classes::Value("5元/本"), kZh), QString());
    EXPECT_EQ(vnl::cutCents(std::numeric_limits<double>::quiet_NaN(), kZh), QString());
}

}  // namespace
