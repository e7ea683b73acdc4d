#pragma once
// Events as types. An event struct names itself once (kName) and lists its payload
// fields (fields()), so a sender or listener that uses the struct cannot misspell the
// name or a field, and a listener reads typed members instead of looking up keys. On
// its way through a dispatcher the struct becomes the plain Event record and back: the
// record, its names and the delivery rules stay what they are.
//
//   struct Moved {
//       static constexpr std::string_view kName = "moved";
//       int x = 0;
//       std::string why;
//       static constexpr auto fields() { return std::tuple{field("x", &Moved::x), field("why", &Moved::why)}; }
//   };
//
// A struct without fields() carries no payload and must have no members: the record
// then has no params, as for an event sent by name alone.

#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "events/event.h"

namespace vnl {

// What a payload field may hold: the record carries texts and numbers only.
template <class T>
concept EventFieldType = std::same_as<T, std::string> || std::integral<T> || std::floating_point<T>;

// One payload field: its key in the record and the member that holds it.
template <class S, EventFieldType T>
struct EventField {
    std::string_view name;
    T S::*member;
};

template <class S, EventFieldType T>
constexpr EventField<S, T> field(std::string_view name, T S::*member) {
    return {name, member};
}

namespace detail {

template <class E>
concept HasEventFields = requires {
    std::tuple_size<decltype(E::fields())>::value;
};

template <class T>
EventValue toEventValue(const T& v) {
    if constexpr (std::same_as<T, std::string>)
        return v;
    else
        return static_cast<double>(v);
}

// Leaves `out` as it is when the record has no such field, one of the other kind, or a
// number the field's type cannot hold (a record may come from a sender by name).
template <class T>
void fromEventValue(const Event& e, std::string_view name, T& out) {
    if constexpr (std::same_as<T, std::string>) {
        if (auto s = e.text(name)) out = *s;
    } else if (auto d = e.number(name)) {
        if constexpr (std::integral<T>) {
            constexpr double lo = static_cast<double>(std::numeric_limits<T>::lowest());
            constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
            if (!(*d > lo - 1 && *d < hi + 1)) return;  // NaN fails both
        }
        out = static_cast<T>(*d);
    }
}

}  // namespace detail

template <class E>
concept TypedEvent = std::is_class_v<E> && std::default_initializable<E> && requires {
    { E::kName } -> std::convertible_to<std::string_view>;
} &&(detail::HasEventFields<E> || std::is_empty_v<E>);

// The record's params for `payload`: none for an event without fields.
template <TypedEvent E>
std::optional<EventParams> eventParams(const E& payload) {
    if constexpr (!detail::HasEventFields<E>) {
        return std::nullopt;
    } else {
        EventParams params;
        std::apply(
            [&](const auto&... f) {
                (params.emplace(std::string(f.name), detail::toEventValue(payload.*(f.member))), ...);
            },
            E::fields());
        return params;
    }
}

// The record a typed event travels in; its target is left for the dispatcher to fill in.
template <TypedEvent E>
Event toEvent(const E& payload) {
    return Event{std::string(E::kName), eventParams(payload), nullptr};
}

// The payload of `e` as E: every field the record lacks keeps E's default.
template <TypedEvent E>
E payloadOf(const Event& e) {
    E payload{};
    if constexpr (detail::HasEventFields<E>) {
        std::apply([&](const auto&... f) { (detail::fromEventValue(e, f.name, payload.*(f.member)), ...); },
                   E::fields());
    }
    return payload;
}

}  // namespace vnl
