#pragma once
// The value of a calculation that may refuse its input: either its result or the message
// that says why it refused. The engine never reports anything itself; whoever shows the
// result decides what to do with the message.

#include <string>
#include <utility>
#include <variant>

namespace classes {

struct Refusal {
    std::string message;
    bool operator==(const Refusal&) const = default;
};

template <class T>
class Refusable {
public:
    Refusable(T result) : v_(std::move(result)) {}          // NOLINT: a result stands where the value is expected
    Refusable(Refusal refusal) : v_(std::move(refusal)) {}  // NOLINT: so does a refusal

    bool refused() const { return std::holds_alternative<Refusal>(v_); }
    // Precondition: refused().
    const std::string& refusal() const { return std::get<Refusal>(v_).message; }
    // Precondition: !refused().
    const T& result() const { return std::get<T>(v_); }
    // The result, or `whenRefused` after a refusal.
    T resultOr(T whenRefused) const { return refused() ? std::move(whenRefused) : result(); }

    bool operator==(const Refusable&) const = default;

private:
    std::variant<T, Refusal> v_;
};

}  // namespace classes
