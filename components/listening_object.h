#pragma once
// A component that hears broadcast events for exactly as long as it stands on the stage.
// It leaves every list the moment it dies (replaced at its depth, removed, or its parent
// gone), not when its memory is freed at the end of the event: a broadcast sent in
// between must not reach it.

#include <string>

#include "events/event_broadcaster.h"
#include "surface/display_object.h"

namespace vnl {

class ListeningObject : public surface::DisplayObject, public Listener {
protected:
    ListeningObject() {
        addDestroyHook([this] { stopListening(); });
    }

    // Calls `handler` for every broadcast of `event` from now on (a later call for the
    // same event replaces the handler and makes this the newest listener).
    void listen(std::string event, Method handler) {
        method(event, std::move(handler));
        EventBroadcaster::getInstance().addEventListener(event, *this);
    }
};

}  // namespace vnl
