#pragma once
// The event record passed from a dispatcher to its listeners.

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace vnl {

class EventDispatcher;

// One payload field: events carry message texts and small numbers (ids).
using EventValue = std::variant<double, std::string>;
using EventParams = std::map<std::string, EventValue, std::less<>>;

struct Event {
    std::string type;
    // Absent for events that carry no payload.
    std::optional<EventParams> params;
    // The dispatching object; filled in at delivery when the sender left it empty.
    EventDispatcher* target = nullptr;

    // The payload field `name` as a text / number; nullopt when absent or of the other kind.
    std::optional<std::string> text(std::string_view name) const;
    std::optional<double> number(std::string_view name) const;
};

}  // namespace vnl
