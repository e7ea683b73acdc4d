#pragma once
// What the host does for a shell command sent by the calculator. The channel is one-way
// and has no error reply: anything not recognised exactly is ignored.

#include <QString>

namespace host {

enum class ShellAction {
    None,
    Minimise,       // "min"
    Close,          // "close": a close request, which hides the window
    ShowInputOnly,  // "loadEnd"
    ShowFull,       // "open"
    ShowTwoPanels,  // "openEnd": also switches the drag strip to the left
};

// Exact, case-sensitive matching of the command `ffish_run` and its argument.
ShellAction shellActionFor(const QString& command, const QString& argument);

}  // namespace host
