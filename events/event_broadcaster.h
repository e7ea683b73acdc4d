#pragma once
// The dispatcher through which components talk to each other; its owner (the
// calculator's session) hands it to them, one per session.

#include <optional>
#include <string>

#include "events/event_dispatcher.h"

namespace vnl {

class EventBroadcaster final : public EventDispatcher {
public:
    EventBroadcaster() = default;

    void broadcastEvent(std::string _eventName, std::optional<EventParams> _params = std::nullopt);
    // Broadcasts the typed event E with `payload` as its params.
    template <TypedEvent E>
    void broadcastEvent(const E& payload) {
        dispatchEvent(payload);
    }
};

}  // namespace vnl
