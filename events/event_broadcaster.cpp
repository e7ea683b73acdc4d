#include "events/event_broadcaster.h"

namespace vnl {

void EventBroadcaster::broadcastEvent(std::string _eventName, std::optional<EventParams> _params) {
    Event e;
    e.type = std::move(_eventName);
    e.params = std::move(_params);
    dispatchEvent(std::move(e));
}

}  // namespace vnl
