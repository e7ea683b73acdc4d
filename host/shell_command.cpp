/*
 * Maps one command and argument pair to an action by plain comparison, keeping no state and
 * leaving the acting to the caller.
 */
#include "shell_command.h"

#include "ui/shell_command.h"

namespace host {

ShellAction shellActionFor(const QString& command, const QString& argument) {
    if (command != QLatin1String(vnl::kShellCommandName)) return ShellAction::None;
    // QString's == compares case and spaces too, so "Min" or "min " falls through to None.
    if (argument == QLatin1String("min")) return ShellAction::Minimise;
    if (argument == QLatin1String("close")) return ShellAction::Close;
    if (argument == QLatin1String("loadEnd")) return ShellAction::ShowInputOnly;
    if (argument == QLatin1String("open")) return ShellAction::ShowFull;
    if (argument == QLatin1String("openEnd")) return ShellAction::ShowTwoPanels;
    // "load", "startDrag", "stopDrag" and anything else: nothing to do.
    return ShellAction::None;
}

}  // namespace host
