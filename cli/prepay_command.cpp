#include "args.h"
#include "commands.h"

namespace cli {

int runPrepay(int, char**) { throw UsageError("this command is not built yet"); }

}  // namespace cli
