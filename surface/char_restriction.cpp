#include "surface/char_restriction.h"

#include <QList>

#include <algorithm>
#include <cstddef>

namespace surface {

CharRestriction::CharRestriction(const QString& pattern) {
    bool excluding = false;
    std::vector<char32_t> cps;
    for (char32_t c : pattern.toUcs4()) cps.push_back(c);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        if (c == U'\\' && i + 1 < cps.size()) {
            c = cps[++i];
        } else if (c == U'^') {
            if (i == 0) startsExcluding_ = true;
            excluding = !excluding;
            continue;
        }
        char32_t lo = c, hi = c;
        if (i + 2 < cps.size() && cps[i + 1] == U'-' && !(cps[i + 2] == U'\\')) {
            hi = cps[i + 2];
            i += 2;
        } else if (i + 3 < cps.size() && cps[i + 1] == U'-' && cps[i + 2] == U'\\') {
            hi = cps[i + 3];
            i += 3;
        }
        if (hi < lo) std::swap(lo, hi);
        (excluding ? exclude_ : include_).push_back({lo, hi});
    }
}

bool CharRestriction::in(const Ranges& ranges, char32_t c) {
    return std::any_of(ranges.begin(), ranges.end(), [c](const auto& r) { return c >= r.first && c <= r.second; });
}

bool CharRestriction::allows(char32_t c) const {
    bool ok = (startsExcluding_ && include_.empty()) ? true : in(include_, c);
    return ok && !in(exclude_, c);
}

}  // namespace surface
