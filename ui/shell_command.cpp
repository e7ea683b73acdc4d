#include "ui/shell_command.h"

#include "surface/stage.h"

namespace vnl {

void sendShellCommand(const surface::DisplayObject& from, const QString& argument) {
    if (surface::Stage* s = from.stage()) s->shellCommand(QString::fromLatin1(kShellCommandName), argument);
}

}  // namespace vnl
