#pragma once
// The calculator's one way of talking to its host: the shell command `ffish_run` with
// one argument word.

#include <QString>

namespace surface {
class DisplayObject;
}

namespace vnl {

// The command's name, which the host matches exactly.
inline constexpr char kShellCommandName[] = "ffish_run";

// Sends `ffish_run` with `argument` through the stage `from` stands on (nothing when it
// is on none).
void sendShellCommand(const surface::DisplayObject& from, const QString& argument);

}  // namespace vnl
