#pragma once
// The calculator's events, each named here and nowhere else, with its payload. Senders
// and listeners use these types; the names and payload keys on the wire stay the ones
// the components have always used, misspellings included.
//
// All of them but OnChanged go through the broadcaster; a combo box sends OnChanged on
// itself, so only that box's listeners hear it.

#include <string>
#include <string_view>
#include <tuple>

#include "events/typed_event.h"

namespace vnl::events {

// A refusal for the message window, which the input tab bar opens with `t`.
struct HanleError {
    static constexpr std::string_view kName = "hanleError";
    std::string t;
    static constexpr auto fields() { return std::tuple{field("t", &HanleError::t)}; }
};

// The result panels now show a loan: `id` 0 for a single loan, 1 for a combination, so
// the detail table's header lays out its columns for it.
struct HandleTHead {
    static constexpr std::string_view kName = "handleTHead";
    int id = 0;
    static constexpr auto fields() { return std::tuple{field("id", &HandleTHead::id)}; }
};

// The header's date button: every row turns its first column between month and period.
struct UpdateDate {
    static constexpr std::string_view kName = "updateDate";
};

// The header's box: every combination month opens or closes, then the list restacks.
struct Collapse {
    static constexpr std::string_view kName = "collapse";
};

// One combination month opened or closed by a click: the list restacks.
struct SetHeight {
    static constexpr std::string_view kName = "setHeight";
};

// A combo box's selection changed to another item.
struct OnChanged {
    static constexpr std::string_view kName = "onChanged";
};

}  // namespace vnl::events
