#include "forms/rules/options.h"

namespace vnl::forms {

const std::array<Option, 9> _cs = {{
    {0.9, "9成"},
    {0.8, "8成"},
    {0.7, "7成"},
    {0.6, "6成"},
    {0.5, "5成"},
    {0.4, "4成"},
    {0.3, "3成"},
    {0.2, "2成"},
    {0.1, "1成"},
}};

namespace {
// Yearly steps from 1 to 15 years, then 20, 25 and 30 years.
constexpr std::array<Option, 18> kTerms = {{
    {12, "1年(12期)"},
    {24, "2年(24期)"},
    {36, "3年(36期)"},
    {48, "4年(48期)"},
    {60, "5年(60期)"},
    {72, "6年(72期)"},
    {84, "7年(84期)"},
    {96, "8年(96期)"},
    {108, "9年(108期)"},
    {120, "10年(120期)"},
    {132, "11年(132期)"},
    {144, "12年(144期)"},
    {156, "13年(156期)"},
    {168, "14年(168期)"},
    {180, "15年(180期)"},
    {240, "20年(240期)"},
    {300, "25年(300期)"},
    {360, "30年(360期)"},
}};
}  // namespace

const std::array<Option, 18> _qs = kTerms;
const std::array<Option, 18> _gjjqs = kTerms;

namespace {

std::string element(const std::vector<std::string>& lvData, std::size_t i) {
    return i < lvData.size() ? lvData[i] : std::string();
}

}  // namespace

std::string commercialBandRate(double years, const std::vector<std::string>& lvData) {
    if (years <= 3) return element(lvData, 0);
    if (years > 5) return element(lvData, 1);
    return element(lvData, 2);
}

std::string providentFundBandRate(double years, const std::vector<std::string>& lvData) {
    return element(lvData, years <= 5 ? 0 : 1);
}

}  // namespace vnl::forms
