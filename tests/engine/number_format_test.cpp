#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/locale.h"
#include "engine/number_format.h"

using classes::Locale;
using classes::NumberFormat;

namespace {

const NumberFormat kZh{Locale("zh", "CN")};

TEST(Format, Texts) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {180000, "180,000"},
        {1234567.891, "1,234,567.891"},
        {0.5, "0.5"},
        {999, "999"},
        {1000, "1,000"},
        {123, "123"},
        {1234.5, "1,234.5"},
        {0.1 + 0.2, "0.3"},
        {319.99679999999995, "319.9968"},
        {100000.10000000001, "100,000.1"},
        {123456789012.34, "123,456,789,012.34"},
        {999999999999999, "999,999,999,999,999"},
        {0.000123, "0.000123"},
        {0, "0"},
        {-0.0, "0"},
        // The minus sign stays outside the groups.
        {-123, "-123"},
        {-1234, "-1,234"},
        {-1234567.5, "-1,234,567.5"},
        // Beyond 15 digits and far below 1: every place written out, never an exponent.
        {1e15, "1,000,000,000,000,000"},
        {1234567890123456789.0, "1,234,567,890,123,460,000"},
        {1e-7, "0.0000001"},
        {-2.5e-12, "-0.0000000000025"},
    };
    for (const Case& c : cases) EXPECT_EQ(kZh.format(c.in), c.out) << c.in;
    EXPECT_EQ(kZh.format(std::numeric_limits<double>::quiet_NaN()), "");
}

// Strips the group symbols and reads the rest back with the decimal symbol as ".". In
// long double: 15 digits of the largest double round up beyond it.
long double readBack(std::string text, const classes::Symbols& sym) {
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, sym.group.size(), sym.group) == 0) {
            i += sym.group.size();
        } else if (text.compare(i, sym.decimal.size(), sym.decimal) == 0) {
            plain += '.';
            i += sym.decimal.size();
        } else {
            plain += text[i++];
        }
    }
    return std::strtold(plain.c_str(), nullptr);
}

TEST(Format, NeverAnExponentAtAnySize) {
    const double values[] = {1e15,
                             9.99999999999999e14,
                             7.03327603988839e152,
                             1.7976931348623157e308,
                             -1e300,
                             123456789012345678.0,
                             1e-6,
                             9.9e-7,
                             1e-7,
                             -3.3e-20,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min()};
    // A language whose symbols are "." and "," as well: an "e" must not hide behind them.
    for (const Locale& locale : {Locale("zh", "CN"), Locale("fr", "")}) {
        const NumberFormat format{locale};
        const classes::Symbols sym = NumberFormat::getSymbols(false, locale);
        for (double v : values) {
            const std::string text = format.format(v);
            EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << v << " gave " << text;
            // Every place is there: the text reads back to the value in its 15 digits.
            EXPECT_NEAR(static_cast<double>(readBack(text, sym) / v), 1.0, 1e-14) << v << " gave " << text;
        }
    }
}

TEST(Format, SymbolsByLanguageVariant) {
    struct Case {
        const char* language;
        const char* variant;
        const char* group;
        const char* decimal;
    } cases[] = {
        {"en", "US", ",", "."}, {"en", "UK", ",", "."}, {"es", "MX", ",", "."}, {"es", "ES", ".", ","},
        {"fr", "", ".", ","},   {"sv", "", " ", "."},   {"jp", "", ",", "."},   {"nl", "", ".", ","},
        {"zh", "CN", ",", "."}, {"fr", "FR", ",", "."}, {"ja", "", ",", "."},   {"", "", ",", "."},
    };
    for (const Case& c : cases) {
        const Locale locale(c.language, c.variant);
        const classes::Symbols s = NumberFormat::getSymbols(false, locale);
        EXPECT_EQ(s.group, c.group) << locale.languageVariant();
        EXPECT_EQ(s.decimal, c.decimal) << locale.languageVariant();
    }
    EXPECT_EQ(NumberFormat(Locale("fr", "")).format(1234.5), "1.234,5");
    EXPECT_EQ(NumberFormat(Locale("sv", "")).format(1234567.25), "1 234 567.25");
}

TEST(Locale, FromHostCode) {
    struct Case {
        const char* code;
        long offset;
        const char* languageVariant;
    } cases[] = {
        {"zh-CN", 0, "zh-CN"}, {"en", 300, "en-US"}, {"en", 120, "en-UK"}, {"en", -480, "en-UK"}, {"es", 360, "es-MX"},
        {"es", -60, "es-ES"},  {"fr", 300, "fr"},    {"", 0, ""},          {"de-DE", 0, "de-DE"},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::fromCode(c.code, c.offset).languageVariant(), c.languageVariant);
    EXPECT_EQ(Locale::fromCode("zh-CN", 0).language(), "zh");
    EXPECT_EQ(Locale::fromCode("zh-CN", 0).variant(), "CN");
}

TEST(Locale, CodeFromPosixLocaleName) {
    struct Case {
        const char* name;
        const char* code;
    } cases[] = {
        {"zh_CN.UTF-8", "zh-CN"},
        {"fr", "fr"},
        {"en_US", "en-US"},
        {"de_DE.UTF-8@euro", "de-DE"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::codeFromPosixLocale(c.name), c.code) << c.name;
}

// Sets the locale variables for one test and puts the old values back.
class HostEnvironment : public testing::Test {
protected:
    void SetUp() override {
        for (const char* v : kVars) {
            const char* old = std::getenv(v);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVars); ++i) {
            if (saved_[i])
                setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVars[i]);
        }
    }
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(HostEnvironment, LcAllThenLcMessagesThenLang) {
    setenv("LANG", "fr", 1);
    EXPECT_EQ(Locale::hostLanguageCode(), "fr");
    EXPECT_EQ(NumberFormat::host().format(1234.5), "1.234,5");
    setenv("LC_MESSAGES", "nl", 1);
    EXPECT_EQ(Locale::hostLanguageCode(), "nl");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Locale::hostLanguageCode(), "zh-CN");
    EXPECT_EQ(NumberFormat::host().format(1234.5), "1,234.5");
    // An empty variable counts as unset.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(Locale::hostLanguageCode(), "nl");
}

TEST_F(HostEnvironment, NoLanguageGivesTheLastRow) {
    EXPECT_EQ(Locale::hostLanguageCode(), "");
    EXPECT_EQ(NumberFormat::host().format(1234.5), "1,234.5");
    setenv("LANG", "C", 1);
    EXPECT_EQ(Locale().languageVariant(), "");
    EXPECT_EQ(NumberFormat::host().format(1234.5), "1,234.5");
}

TEST_F(HostEnvironment, AFormatOfItsOwnLanguageIgnoresTheHosts) {
    setenv("LC_ALL", "fr", 1);
    const NumberFormat window(Locale::ofCode("zh-CN"));
    EXPECT_EQ(window.format(1234.5), "1,234.5");
    EXPECT_EQ(NumberFormat::host().format(1234.5), "1.234,5");
    // The host's is looked up at every call, a fixed one never.
    const NumberFormat host = NumberFormat::host();
    setenv("LC_ALL", "sv", 1);
    EXPECT_EQ(host.format(1234.5), "1 234.5");
    EXPECT_EQ(window.format(1234.5), "1,234.5");
}

TEST_F(HostEnvironment, BareEnglishTakesItsVariantFromTheTimeZone) {
    setenv("LANG", "en", 1);
    const Locale host;
    const char* const expected = Locale::hostTimezoneOffset() > 120 ? "en-US" : "en-UK";
    EXPECT_EQ(host.languageVariant(), expected);
    // A code given instead of the host's is read as the host's would be.
    EXPECT_EQ(Locale::ofCode("en").languageVariant(), expected);
    EXPECT_EQ(Locale::ofCode("es-ES").languageVariant(), "es-ES");
}

}  // namespace
