#include "dispatch/error_report.h"

#include "events/event_broadcaster.h"

namespace classes {

void reportError(const std::string& message) {
    vnl::EventBroadcaster::getInstance().broadcastEvent("hanleError", vnl::EventParams{{"t", message}});
}

}  // namespace classes
