#include "forms/rules/field_rules.h"

#include <charconv>
#include <limits>

namespace vnl::forms {

std::string arrange(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str) {
        if (c != ',') out += c;
    }
    return out;
}

std::string arrange(const std::string& str) { return arrange(std::string_view(str)); }

std::string arrange(const char* str) { return arrange(std::string_view(str)); }

std::string arrange(const classes::Value& str) { return str.isText() ? arrange(str.text()) : std::string(); }

bool checkString(std::string_view s) { return s.find('.') != s.rfind('.'); }

double toNumber(std::string_view text) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::string s(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++intDigits;
    std::size_t fracDigits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++fracDigits;
    }
    if (i != s.size() || intDigits + fracDigits == 0) return kNaN;
    // from_chars wants a digit on each side of the point.
    if (!s.empty() && s.back() == '.') s.pop_back();
    std::size_t start = (s[0] == '+') ? 1 : 0;
    double value = kNaN;
    auto res = std::from_chars(s.data() + start, s.data() + s.size(), value, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return kNaN;
    return value;
}

}  // namespace vnl::forms
