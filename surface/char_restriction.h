// The characters a user may type or paste into a field (TextField::setRestrict).
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace surface {

// A parsed restriction pattern ("0-9.", "^a-z", "A-Z^Q", "\\-"): ranges with "-",
// each "^" switches between the allowed and the excluded part, "\\" escapes the
// next character.
class CharRestriction {
public:
    explicit CharRestriction(const QString& pattern);
    bool allows(char32_t c) const;

private:
    using Ranges = std::vector<std::pair<char32_t, char32_t>>;
    static bool in(const Ranges& ranges, char32_t c);

    Ranges include_, exclude_;
    bool startsExcluding_ = false;
};

}  // namespace surface
