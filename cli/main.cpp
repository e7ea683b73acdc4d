// loancalc-cli: the calculator's figures on the command line, as a summary, JSON or CSV.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "args.h"
#include "commands.h"
#include "completion.h"
#include "help.h"
#include "window_checks.h"

#ifndef LOANCALC_VERSION
#define LOANCALC_VERSION "0"
#endif

namespace {

struct Command {
    const char* name;
    int (*run)(int, char**);
};

const Command kCommands[] = {
    {"schedule", cli::runSchedule}, {"combo", cli::runCombo},   {"prepay", cli::runPrepay},
    {"taxes", cli::runTaxes},       {"format", cli::runFormat}, {"rates", cli::runRates},
};

bool isHelp(const char* word) { return !std::strcmp(word, "--help") || !std::strcmp(word, "-h"); }

void put(std::FILE* to, const std::string& text) { std::fwrite(text.data(), 1, text.size(), to); }

// A figure that never reaches its reader must not look like a success: a full disk cuts
// a CSV mid-number, and the writes that failed left only the stream's error flag behind.
// Closing flushes what is still buffered and reports the last error. A reader that goes
// away (a pipe closed early) ends the tool by SIGPIPE, as it ends other tools in a
// pipeline; only where SIGPIPE is ignored does EPIPE arrive here.
int finish(int status) {
    const bool failed = std::ferror(stdout) != 0;
    // Only the close's own errno is known to belong to the output.
    errno = 0;
    if (std::fclose(stdout) != 0 || failed) {
        std::fprintf(stderr, "loancalc-cli: cannot write the output: %s\n",
                     errno ? std::strerror(errno) : "write error");
        return 1;
    }
    return status;
}

int run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) { return finish(run(argc, argv)); }

namespace {

int run(int argc, char** argv) {
    if (argc < 2) {
        put(stderr, cli::toolHelpText());
        return 2;
    }
    if (isHelp(argv[1]) || !std::strcmp(argv[1], "help")) {
        // "help schedule" reads as "schedule --help".
        const cli::CommandHelp* help = argc > 2 ? cli::findHelp(argv[2]) : nullptr;
        put(stdout, help ? cli::commandHelpText(*help) : cli::toolHelpText());
        return 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("loancalc-cli %s\n", LOANCALC_VERSION);
        return 0;
    }
    // The manual page and the shell completions are made from the same help text. The
    // install writes the page with the documents' folder of its own prefix, which only it
    // knows; without one the page names the folder this build installs into.
    if (!std::strcmp(argv[1], "--man")) {
        put(stdout, cli::manPage(LOANCALC_VERSION, argc > 2 ? argv[2] : LOANCALC_DOC_DIR));
        return 0;
    }
    // "--completion bash" or "--completion=bash", as every option's value may be given.
    const std::string_view word = argv[1];
    constexpr std::string_view kCompletion = "--completion";
    if (word == kCompletion || word.starts_with(std::string(kCompletion) + "=")) {
        const std::string shell = word.size() > kCompletion.size() ? std::string(word.substr(kCompletion.size() + 1))
                                  : argc > 2                       ? std::string(argv[2])
                                                                   : std::string();
        const std::string script = cli::completionScript(shell);
        if (script.empty()) {
            std::fprintf(stderr, "loancalc-cli: --completion needs bash, zsh or fish\n");
            return 2;
        }
        put(stdout, script);
        return 0;
    }
    for (const auto& c : kCommands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        const cli::CommandHelp& help = *cli::findHelp(c.name);
        for (int i = 2; i < argc; ++i) {
            if (!isHelp(argv[i])) continue;
            put(stdout, cli::commandHelpText(help));
            return 0;
        }
        try {
            return c.run(argc, argv);
        } catch (const cli::Refused& e) {
            std::fprintf(stderr, "loancalc-cli %s: %s\n", c.name, e.what());
            return 2;
        } catch (const cli::UsageError& e) {
            std::fprintf(stderr, "loancalc-cli %s: %s\nusage: loancalc-cli %s %s\n(loancalc-cli %s --help explains)\n",
                         c.name, e.what(), c.name, help.synopsis.c_str(), c.name);
            return 2;
        }
    }
    std::fprintf(stderr, "loancalc-cli: unknown command '%s'\n", argv[1]);
    put(stderr, cli::toolHelpText());
    return 2;
}

}  // namespace
