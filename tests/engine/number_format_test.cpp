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
        // Beyond 15 digits and far below 1: exponent form, without grouping.
        {1e15, "1e+15"},
        {1234567890123456789.0, "1.23456789012346e+18"},
        {1e-7, "1e-7"},
    };
    for (const Case& c : cases) EXPECT_EQ(kZh.format(c.in), c.out) << c.in;
    EXPECT_EQ(kZh.format(std::numeric_limits<double>::quiet_NaN()), "");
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
        Locale::setHostLanguageCode(std::nullopt);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVars); ++i) {
            if (saved_[i])
                setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVars[i]);
        }
        Locale::setHostLanguageCode(std::nullopt);
    }
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(HostEnvironment, LcAllThenLcMessagesThenLang) {
    setenv("LANG", "fr", 1);
    EXPECT_EQ(Locale::hostLanguageCode(), "fr");
    EXPECT_EQ(NumberFormat().format(1234.5), "1.234,5");
    setenv("LC_MESSAGES", "nl", 1);
    EXPECT_EQ(Locale::hostLanguageCode(), "nl");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Locale::hostLanguageCode(), "zh-CN");
    EXPECT_EQ(NumberFormat().format(1234.5), "1,234.5");
    // An empty variable counts as unset.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(Locale::hostLanguageCode(), "nl");
}

TEST_F(HostEnvironment, NoLanguageGivesTheLastRow) {
    EXPECT_EQ(Locale::hostLanguageCode(), "");
    EXPECT_EQ(NumberFormat().format(1234.5), "1,234.5");
    setenv("LANG", "C", 1);
    EXPECT_EQ(Locale().languageVariant(), "");
    EXPECT_EQ(NumberFormat().format(1234.5), "1,234.5");
}

TEST_F(HostEnvironment, OverrideWinsOverTheEnvironment) {
    setenv("LC_ALL", "fr", 1);
    Locale::setHostLanguageCode("zh-CN");
    EXPECT_EQ(Locale().languageVariant(), "zh-CN");
    EXPECT_EQ(NumberFormat().format(1234.5), "1,234.5");
    Locale::setHostLanguageCode(std::nullopt);
    EXPECT_EQ(NumberFormat().format(1234.5), "1.234,5");
}

TEST_F(HostEnvironment, BareEnglishTakesItsVariantFromTheTimeZone) {
    setenv("LANG", "en", 1);
    const Locale host;
    EXPECT_EQ(host.languageVariant(), Locale::hostTimezoneOffset() > 120 ? "en-US" : "en-UK");
}

}  // namespace
