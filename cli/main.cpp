// loancalc-cli: the calculator's figures on the command line, as JSON.

#include <cstdio>
#include <cstring>
#include <iostream>

#include "args.h"
#include "commands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int, char**);
    const char* usage;
};

const Command kCommands[] = {
    {"schedule", cli::runSchedule, "schedule --principal Y --rate P --months N [--csv debj|debx]"},
    {"combo", cli::runCombo,
     "combo --sy-principal Y --sy-rate P --sy-months N --gjj-principal Y --gjj-rate P --gjj-months N"},
    {"prepay", cli::runPrepay,
     "prepay --loan Y --months N --rate P --first YYYY-M --prepay YYYY-M --kind full|partial "
     "[--amount Y] [--handling shorten|reduce]"},
    {"taxes", cli::runTaxes, "taxes --area A --price P"},
    {"format", cli::runFormat, "format X [X ...]"},
    {"rates", cli::runRates, "rates [--feed URL] [--store FILE] [--timeout-ms N]"},
};

void printUsage(std::FILE* to) {
    std::fprintf(to, "usage: loancalc-cli COMMAND [OPTIONS]\n\ncommands:\n");
    for (const auto& c : kCommands) std::fprintf(to, "  %s\n", c.usage);
    std::fprintf(to, "\nRates are annual percentages (4.9 for 4.9 %%), amounts in yuan.\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
        printUsage(stdout);
        return 0;
    }
    for (const auto& c : kCommands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        try {
            return c.run(argc, argv);
        } catch (const cli::UsageError& e) {
            std::fprintf(stderr, "loancalc-cli %s: %s\nusage: loancalc-cli %s\n", c.name, e.what(), c.usage);
            return 2;
        }
    }
    std::fprintf(stderr, "loancalc-cli: unknown command '%s'\n", argv[1]);
    printUsage(stderr);
    return 2;
}
