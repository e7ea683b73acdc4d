#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/rules/options.h"

namespace vf = vnl::forms;

namespace {

TEST(Options, LoanRatios) {
    ASSERT_EQ(vf::_cs.size(), 9u);
    for (std::size_t i = 0; i < vf::_cs.size(); ++i) {
        const int tenths = 9 - static_cast<int>(i);
        EXPECT_DOUBLE_EQ(vf::_cs[i].data, tenths / 10.0);
        EXPECT_EQ(vf::_cs[i].label, std::to_string(tenths) + "成");
    }
    EXPECT_EQ(vf::_cs[2].label, "7成");  // the initial choice
}

TEST(Options, Terms) {
    const int years[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25, 30};
    for (const auto* list : {&vf::_qs, &vf::_gjjqs}) {
        ASSERT_EQ(list->size(), 18u);
        for (std::size_t i = 0; i < 18; ++i) {
            const int months = years[i] * 12;
            EXPECT_EQ((*list)[i].data, months);
            EXPECT_EQ((*list)[i].label, std::to_string(years[i]) + "年(" + std::to_string(months) + "期)");
        }
    }
    EXPECT_NE(static_cast<const void*>(&vf::_qs), static_cast<const void*>(&vf::_gjjqs));
    EXPECT_EQ(vf::_qs[9].label, "10年(120期)");  // the initial choice
}

TEST(BandRules, CommercialThreeBands) {
    const std::vector<std::string> lvData = {"5.60", "5.94", "5.76"};  // limit15, limit5, limit35
    struct Case {
        double months;
        const char* rate;
    } cases[] = {{12, "5.60"}, {36, "5.60"}, {48, "5.76"}, {60, "5.76"}, {72, "5.94"}, {360, "5.94"}};
    for (const Case& c : cases) EXPECT_EQ(vf::commercialBandRate(c.months / 12, lvData), c.rate) << c.months;
}

TEST(BandRules, ProvidentFundTwoBands) {
    const std::vector<std::string> lvData = {"2.75", "3.25"};
    struct Case {
        double months;
        const char* rate;
    } cases[] = {{12, "2.75"}, {48, "2.75"}, {60, "2.75"}, {72, "3.25"}, {360, "3.25"}};
    for (const Case& c : cases) EXPECT_EQ(vf::providentFundBandRate(c.months / 12, lvData), c.rate) << c.months;
}

TEST(BandRules, EveryTermOfTheListFindsARate) {
    const std::vector<std::string> sy = {"a", "b", "c"}, gjj = {"x", "y"};
    for (const auto& item : vf::_qs) {
        EXPECT_FALSE(vf::commercialBandRate(item.data / 12, sy).empty());
        EXPECT_FALSE(vf::providentFundBandRate(item.data / 12, gjj).empty());
    }
    // Rate fields built without rates hold no text.
    EXPECT_EQ(vf::commercialBandRate(10, {}), "");
}

}  // namespace
