#include "engine/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace classes {

Symbols NumberFormat::getSymbols(bool, const Locale& lStyle) {
    const std::string lv = lStyle.languageVariant();
    if (lv == "es-ES" || lv == "fr" || lv == "nl") return {".", ","};
    if (lv == "sv") return {" ", "."};
    // en-US, en-UK, es-MX, jp and every other code.
    return {",", "."};
}

namespace {

// Inserts `group` between groups of three digits, counted from the right.
void appendGrouped(std::string& out, const std::string& digits, const std::string& group) {
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += group;
        out += digits[i];
    }
}

}  // namespace

std::string NumberFormat::format(double nNumber) const {
    if (std::isnan(nNumber)) return {};
    const Symbols sym = getSymbols(false, locale_ ? *locale_ : Locale());
    if (std::isinf(nNumber)) return nNumber > 0 ? "Infinity" : "-Infinity";
    if (nNumber == 0) return "0";  // also for -0

    // 15 significant digits, correctly rounded: d.dddddddddddddde[+-]x
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(nNumber));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.') digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = nNumber < 0 ? "-" : "";
    std::string integer;
    std::string fraction;
    if (exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            integer = digits + std::string(intLen - digits.size(), '0');
        } else {
            integer = digits.substr(0, intLen);
            fraction = digits.substr(intLen);
        }
    } else {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    appendGrouped(out, integer, sym.group);
    if (!fraction.empty()) out += sym.decimal + fraction;
    return out;
}

}  // namespace classes
