#pragma once
// The one place where refusals become the event "hanleError" {t: message}, which the
// input tab bar shows in the message window. The engine only returns its refusals; the
// calculation requests, their checks and the amount limits report through here.

#include <string>

#include "engine/refusable.h"

namespace vnl {
class EventBroadcaster;
}

namespace classes {

// Broadcasts "hanleError" with the payload {t: message} through `events`.
void reportError(vnl::EventBroadcaster& events, const std::string& message);

// The result of a calculation that may refuse: the result itself, or, after its refusal
// has been reported, `whenRefused` (a panel then shows its empty texts).
template <class T>
T reportRefusal(vnl::EventBroadcaster& events, const Refusable<T>& outcome, T whenRefused = T{}) {
    if (!outcome.refused()) return outcome.result();
    reportError(events, outcome.refusal());
    return whenRefused;
}

}  // namespace classes
