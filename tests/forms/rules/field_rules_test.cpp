#include <gtest/gtest.h>

#include <cmath>

#include "forms/rules/field_rules.h"

namespace vf = vnl::forms;

namespace {

TEST(Arrange, RemovesEveryComma) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"120,000", "120000"}, {"1,234,567.5", "1234567.5"}, {",,1,", "1"}, {"", ""}, {"12.", "12."}};
    for (const Case& c : cases) EXPECT_EQ(vf::arrange(c.in), c.out) << c.in;
}

TEST(Arrange, ValueThatIsNotATextGivesEmpty) {
    // A state field still holding its initial number 0.
    EXPECT_EQ(vf::arrange(classes::Value(0.0)), "");
    EXPECT_EQ(vf::arrange(classes::Value(std::string("1,000"))), "1000");
}

TEST(CheckString, MoreThanOnePoint) {
    struct Case {
        const char* in;
        bool out;
    } cases[] = {{"", false},    {"12", false}, {"12.", false},     {".5", false},
                 {"1.2.", true}, {"..", true},  {"1,234.5.6", true}};
    for (const Case& c : cases) EXPECT_EQ(vf::checkString(c.in), c.out) << c.in;
}

TEST(ToNumber, DecimalTexts) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {{"12", 12}, {"12.", 12},        {"3.50", 3.5}, {".5", 0.5}, {"0", 0},
                 {"007", 7}, {"120000", 120000}, {"0.1", 0.1},  {"4.9", 4.9}};
    for (const Case& c : cases) EXPECT_EQ(vf::toNumber(c.in), c.out) << c.in;
}

TEST(ToNumber, AnythingElseIsNaN) {
    for (const char* in : {"", ".", "1,000", "1.2.3", "abc", "12a", " 12", "1e5", "-", "+"})
        EXPECT_TRUE(std::isnan(vf::toNumber(in))) << '"' << in << '"';
}

TEST(ToNumber, AfterArrange) {
    // What the forms do with a grouped field text; an untouched state field gives NaN.
    EXPECT_EQ(vf::toNumber(vf::arrange("1,234,567.5")), 1234567.5);
    EXPECT_TRUE(std::isnan(vf::toNumber(vf::arrange(classes::Value(0.0)))));
}

}  // namespace
