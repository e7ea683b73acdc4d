#pragma once
// The one place where refusals become the event "hanleError" {t: message}, which the
// input tab bar shows in the message window. The engine only returns its refusals; the
// calculation requests, their checks and the amount limits report through here.

#include <string>

#include "engine/refusable.h"

namespace classes {

// Broadcasts "hanleError" with the payload {t: message}.
void reportError(const std::string& message);

// The result of a calculation that may refuse: the result itself, or, after its refusal
// has been reported, `whenRefused` (a panel then shows its empty texts).
template <class T>
T reportRefusal(const Refusable<T>& outcome, T whenRefused = T{}) {
    if (!outcome.refused()) return outcome.result();
    reportError(outcome.refusal());
    return whenRefused;
}

}  // namespace classes
