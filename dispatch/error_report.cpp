#include "dispatch/error_report.h"

#include "components/calculator_events.h"
#include "events/event_broadcaster.h"

namespace classes {

void reportError(const std::string& message) {
    vnl::EventBroadcaster::getInstance().broadcastEvent(vnl::events::HanleError{message});
}

}  // namespace classes
