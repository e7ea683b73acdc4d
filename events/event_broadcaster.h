#pragma once
// The one process-wide dispatcher through which components talk to each other.

#include <optional>
#include <string>

#include "events/event_dispatcher.h"

namespace vnl {

class EventBroadcaster final : public EventDispatcher {
public:
    // The single broadcaster, created on the first call; it lives until the program ends.
    static EventBroadcaster& getInstance();

    void broadcastEvent(std::string _eventName, std::optional<EventParams> _params = std::nullopt);
    // Broadcasts the typed event E with `payload` as its params.
    template <TypedEvent E>
    void broadcastEvent(const E& payload) {
        dispatchEvent(payload);
    }

private:
    EventBroadcaster() = default;
};

}  // namespace vnl
