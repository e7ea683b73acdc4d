#pragma once
// The tool's help: one text per command, printed by --help and -h and turned into the
// manual page, so that the two never disagree.

#include <string>
#include <vector>

namespace cli {

struct OptionHelp {
    std::string name;   // "--principal" or "--json"
    std::string value;  // "YUAN"; empty for a flag
    std::string text;
    bool repeatable = false;  // given once per item, as the prepayments of a plan
};

struct CommandHelp {
    std::string name;
    std::string synopsis;  // the options after "loancalc-cli NAME"
    std::string summary;
    std::vector<OptionHelp> options;
    std::vector<std::string> examples;
};

const std::vector<CommandHelp>& commandHelps();
// nullptr for a name that is no command.
const CommandHelp* findHelp(const std::string& name);

// The first clause of a command's summary, as the tool's help lists the commands.
std::string shortSummary(const CommandHelp& help);
// `loancalc-cli NAME --help`.
std::string commandHelpText(const CommandHelp& help);
// `loancalc-cli --help`.
std::string toolHelpText();
// The manual page loancalc-cli(1), in roff; it names the documents it refers to in
// `docDir`, where the install puts them.
std::string manPage(const std::string& version, const std::string& docDir);

}  // namespace cli
