#include "engine/locale.h"

#include <cstdlib>
#include <ctime>

namespace classes {

Locale::Locale() : Locale(ofCode(hostLanguageCode())) {}

Locale Locale::ofCode(const std::string& code) {
    // Only a bare language code needs the clock.
    return fromCode(code, code.size() == 2 ? hostTimezoneOffset() : 0);
}

Locale::Locale(std::string language, std::string variant)
    : language_(std::move(language)), variant_(std::move(variant)) {}

std::string Locale::languageVariant() const { return variant_.empty() ? language_ : language_ + "-" + variant_; }

Locale Locale::fromCode(const std::string& code, long timezoneOffset) {
    std::string language = code.substr(0, 2);
    if (code.size() > 2) return Locale(std::move(language), code.size() > 3 ? code.substr(3) : std::string());
    const bool west = timezoneOffset > 120;  // the Americas, roughly
    const char* variant = language == "en" ? (west ? "US" : "UK") : language == "es" ? (west ? "MX" : "ES") : "";
    return Locale(std::move(language), variant);
}

std::string Locale::codeFromPosixLocale(const std::string& posixName) {
    std::string name = posixName;
    // language[_territory][.codeset][@modifier]
    if (auto at = name.find('@'); at != std::string::npos) name.erase(at);
    if (auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
    if (name == "C" || name == "POSIX") return {};
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    return name;
}

std::string Locale::hostLanguageCode() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return codeFromPosixLocale(value);
    }
    return {};
}

long Locale::hostTimezoneOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return -local.tm_gmtoff / 60;
}

}  // namespace classes
