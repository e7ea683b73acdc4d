#include "args.h"
#include "commands.h"

namespace cli {

int runFormat(int, char**) { throw UsageError("this command is not built yet"); }

}  // namespace cli
