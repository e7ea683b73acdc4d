#pragma once
// A language and a variant, by default those of the host.

#include <string>

namespace classes {

class Locale {
public:
    // The host's language: language = the first two letters of its code, variant = the
    // rest after the separator, or for a bare "en"/"es" a guess from the time-zone offset.
    Locale();
    Locale(std::string language, std::string variant);

    const std::string& language() const { return language_; }
    const std::string& variant() const { return variant_; }
    void setLanguage(std::string language) { language_ = std::move(language); }
    void setVariant(std::string variant) { variant_ = std::move(variant); }
    // The language, followed by "-" and the variant when there is one.
    std::string languageVariant() const;

    // The host's user-interface language code, such as "zh-CN"; empty when it has none.
    // Taken from LC_ALL, then LC_MESSAGES, then LANG.
    static std::string hostLanguageCode();
    // The locale of a language code as the host's is read: a bare "en" or "es" takes its
    // variant from the time-zone offset of this moment.
    static Locale ofCode(const std::string& code);
    // UTC minus local time, in minutes, at this moment.
    static long hostTimezoneOffset();
    // "zh_CN.UTF-8" -> "zh-CN"; "C", "POSIX" and "" -> "".
    static std::string codeFromPosixLocale(const std::string& posixName);

    // The default-constructed locale's fields for a given code and time-zone offset.
    static Locale fromCode(const std::string& code, long timezoneOffset);

private:
    std::string language_;
    std::string variant_;
};

}  // namespace classes
