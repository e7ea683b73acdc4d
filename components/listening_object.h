#pragma once
// A component that hears broadcast events for exactly as long as it stands on the stage.
// It leaves every list the moment it dies (replaced at its depth, removed, or its parent
// gone), not when its memory is freed at the end of the event: a broadcast sent in
// between must not reach it.

#include <concepts>

#include "components/session.h"
#include "events/event_broadcaster.h"
#include "surface/display_object.h"

namespace vnl {

class ListeningObject : public surface::DisplayObject, public Listener {
protected:
    ListeningObject() {
        addDestroyHook([this] { stopListening(); });
    }

    // Calls `handler` with every broadcast of E from now on (a later call for the same
    // event replaces the handler and makes this the newest listener).
    template <TypedEvent E, std::invocable<const E&> F>
    void listen(F handler) {
        method<E>(std::move(handler));
        broadcaster(*this).addEventListener<E>(*this);
    }
};

}  // namespace vnl
