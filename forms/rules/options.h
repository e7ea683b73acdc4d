#pragma once
// The fixed option lists of the forms' combo boxes and the rules that pick a term's rate.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vnl::forms {

// A combo-box item: the value it reports and the text it shows.
struct Option {
    double data;
    std::string_view label;
};

// Loan ratio: the share of the price that is borrowed, 9成 down to 1成.
extern const std::array<Option, 9> _cs;
// Loan term in months: 1 to 15 years, then 20, 25 and 30 years.
extern const std::array<Option, 18> _qs;
// The provident-fund term list of the combination form: the same items, a list of its own.
extern const std::array<Option, 18> _gjjqs;

// The rate text for a term of `years` years from a commercial rate field's band rates
// [up to 3 years, over 5 years, over 3 up to 5 years]: element 0 up to 3 years, element 1
// over 5 years, element 2 between. A missing element gives the empty text.
std::string commercialBandRate(double years, const std::vector<std::string>& lvData);

// The same for a provident-fund rate field [up to 5 years, over 5 years].
std::string providentFundBandRate(double years, const std::vector<std::string>& lvData);

}  // namespace vnl::forms
