#pragma once
// The rules every form shares for its numeric text fields.

#include <string>
#include <string_view>

#include "engine/value.h"

namespace vnl::forms {

// The text without its grouping commas. A value that is not a text (a state field still
// holding its initial number 0) gives the empty text.
std::string arrange(std::string_view str);
std::string arrange(const std::string& str);
std::string arrange(const char* str);
std::string arrange(const classes::Value& str);

// True when `s` holds more than one ".".
bool checkString(std::string_view s);

// A field's text as a number: a plain decimal such as "12", "12.", ".5" or "3.50";
// "" and anything else give NaN. Commas are not skipped: apply arrange() first.
double toNumber(std::string_view text);

}  // namespace vnl::forms
