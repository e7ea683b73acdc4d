#pragma once
// A figure that is either a number or a display text (some fee items are texts).

#include <string>
#include <variant>

namespace classes {

class Value {
public:
    Value(double number) : v_(number) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(const char* text) : v_(std::string(text)) {}

    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    // Precondition: the matching is...() holds.
    double number() const { return std::get<double>(v_); }
    const std::string& text() const { return std::get<std::string>(v_); }

    bool operator==(const Value&) const = default;

private:
    std::variant<double, std::string> v_;
};

}  // namespace classes
