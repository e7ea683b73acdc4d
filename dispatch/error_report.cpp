#include "dispatch/error_report.h"

#include "components/calculator_events.h"
#include "events/event_broadcaster.h"

namespace classes {

void reportError(vnl::EventBroadcaster& events, const std::string& message) {
    events.broadcastEvent(vnl::events::HanleError{message});
}

}  // namespace classes
