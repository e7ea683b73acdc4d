#include "completion.h"

#include <vector>

#include "help.h"

namespace cli {

namespace {

// What an option's value is, read from its help: a word of a few ("debj|debx", also
// "[debj|debx]" where the value may be left out), a file, free text, or none (a flag).
struct Option {
    std::vector<std::string> names;  // "-h", "--help"
    std::string text;
    enum class Value { None, Free, File, Choice } value = Value::None;
    bool valueOptional = false;  // "[debj|debx]": the option may stand alone
    bool repeatable = false;     // offered again after it was given
    std::vector<std::string> choices;
};

std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size())
        out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
}

Option optionOf(const OptionHelp& help) {
    Option o;
    o.names = split(help.name, ", ");
    o.text = help.text;
    o.repeatable = help.repeatable;
    std::string value = help.value;
    if (value.size() > 2 && value.front() == '[' && value.back() == ']') {
        value = value.substr(1, value.size() - 2);
        o.valueOptional = true;
    }
    if (value.empty())
        o.value = Option::Value::None;
    else if (value == "FILE")
        o.value = Option::Value::File;
    else if (value.find('|') != std::string::npos) {
        o.value = Option::Value::Choice;
        o.choices = split(value, "|");
    } else
        o.value = Option::Value::Free;
    return o;
}

std::vector<Option> optionsOf(const CommandHelp& command) {
    std::vector<Option> out;
    for (const OptionHelp& help : command.options) out.push_back(optionOf(help));
    return out;
}

std::string joined(const std::vector<std::string>& words, const std::string& by = " ") {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : by) + w;
    return out;
}

// Inside single quotes in any of the three shells.
std::string singleQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string bash() {
    std::string commands;
    for (const auto& c : commandHelps()) commands += (commands.empty() ? "" : " ") + c.name;
    std::string out =
        "# bash completion for loancalc-cli, made from its --help\n"
        "_loancalc_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} command=${COMP_WORDS[1]}\n"
        "    local attached= prefix=\n"
        "    COMPREPLY=()\n"
        "    # A value written after \"=\": where \"=\" breaks words, as it does by default,\n"
        "    # --option=value arrives as three words; where it does not, as one, whose\n"
        "    # completions then keep the option in front.\n"
        "    if [ \"$cur\" = \"=\" ]; then\n"
        "        attached=1 cur=\n"
        "    elif [ \"$prev\" = \"=\" ] && [ \"$COMP_CWORD\" -gt 2 ]; then\n"
        "        attached=1 prev=${COMP_WORDS[COMP_CWORD-2]}\n"
        "    elif [[ $cur == --*=* ]]; then\n"
        "        attached=1 prev=${cur%%=*} prefix=${cur%%=*}= cur=${cur#*=}\n"
        "    fi\n"
        "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        "        COMPREPLY=($(compgen -W \"" + commands + " help --help --version\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    case $command in\n";
    for (const auto& c : commandHelps()) {
        std::vector<std::string> all;
        out += "    " + c.name + ")\n        case $prev in\n";
        for (const Option& o : optionsOf(c)) {
            for (const auto& n : o.names) all.push_back(n);
            const std::string pattern = "        " + joined(o.names, "|") + ") ";
            // After an option whose value may be left out, a word that starts with "-" is
            // the next option, unless it follows "=".
            if (o.value == Option::Value::Choice)
                out += pattern + "COMPREPLY=($(compgen -P \"$prefix\" -W \"" + joined(o.choices) +
                       "\" -- \"$cur\")); { [ -n \"$attached\" ] || [ \"${cur#-}\" = \"$cur\" ]; } && return ;;\n";
            else if (o.value == Option::Value::File)
                out += pattern + "COMPREPLY=($(compgen -P \"$prefix\" -f -- \"$cur\")); return ;;\n";
            else if (o.value == Option::Value::Free)
                out += pattern + "return ;;\n";
        }
        // After "--flag=" there is nothing to offer.
        out += "        esac\n        [ -n \"$attached\" ] && return\n        COMPREPLY+=($(compgen -W \"" + joined(all) +
               "\" -- \"$cur\"))\n        ;;\n";
    }
    out += "    help)\n        COMPREPLY=($(compgen -W \"" + commands + "\" -- \"$cur\"))\n        ;;\n";
    out += "    esac\n}\ncomplete -F _loancalc_cli loancalc-cli\n";
    return out;
}

// In an _arguments entry of zsh, ':' and brackets are syntax.
std::string zshText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ':' || c == '[' || c == ']' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string zsh() {
    std::string out =
        "#compdef loancalc-cli\n"
        "# zsh completion for loancalc-cli, made from its --help\n"
        "_loancalc_cli() {\n"
        "    local -a commands\n"
        "    commands=(\n";
    for (const auto& c : commandHelps()) out += "        " + singleQuoted(c.name + ":" + zshText(shortSummary(c))) + "\n";
    out +=
        "    )\n"
        "    if (( CURRENT == 2 )); then\n"
        "        _describe -t commands 'loancalc-cli command' commands\n"
        "        return\n"
        "    fi\n"
        "    local command=$words[2]\n"
        "    shift words; (( CURRENT-- ))\n"
        "    case $command in\n";
    for (const auto& c : commandHelps()) {
        out += "    " + c.name + ")\n        _arguments";
        for (const Option& o : optionsOf(c)) {
            const std::string colon = o.valueOptional ? "::" : ":";
            std::string action;
            if (o.value == Option::Value::Choice) action = colon + "value:(" + joined(o.choices) + ")";
            if (o.value == Option::Value::File) action = colon + "file:_files";
            if (o.value == Option::Value::Free) action = colon + "value: ";
            const std::string described = "[" + zshText(o.text) + "]" + action;
            // "--name=": the value after "=" in the same word, or as the next word.
            std::vector<std::string> names = o.names;
            if (o.value != Option::Value::None)
                for (std::string& n : names) n += '=';
            // A brace list of names must stay outside the quotes to be expanded; "*"
            // lets an option come back after it was given.
            const std::string repeat = o.repeatable ? "*" : "";
            out += " \\\n            " +
                   (names.size() > 1 ? singleQuoted("(" + joined(o.names) + ")") + "{" + joined(names, ",") + "}" +
                                           singleQuoted(described)
                                     : singleQuoted(repeat + names.front() + described));
        }
        out += "\n        ;;\n";
    }
    out += "    esac\n}\n_loancalc_cli \"$@\"\n";
    return out;
}

std::string fish() {
    std::string out = "# fish completion for loancalc-cli, made from its --help\n"
                      "complete -c loancalc-cli -f\n";
    for (const auto& c : commandHelps())
        out += "complete -c loancalc-cli -n __fish_use_subcommand -a " + c.name + " -d " +
               singleQuoted(shortSummary(c)) + "\n";
    out += "complete -c loancalc-cli -n __fish_use_subcommand -l version -d 'print the version and exit'\n";
    for (const auto& c : commandHelps()) {
        const std::string when = "-n '__fish_seen_subcommand_from " + c.name + "'";
        for (const Option& o : optionsOf(c)) {
            std::string line = "complete -c loancalc-cli " + when;
            for (const std::string& n : o.names) line += n.rfind("--", 0) == 0 ? " -l " + n.substr(2) : " -s " + n.substr(1);
            if (o.value == Option::Value::Choice) line += " -x -a " + singleQuoted(joined(o.choices));
            if (o.value == Option::Value::File) line += " -r -F";
            if (o.value == Option::Value::Free) line += " -x";
            out += line + " -d " + singleQuoted(o.text) + "\n";
        }
    }
    return out;
}

}  // namespace

std::string completionScript(const std::string& shell) {
    if (shell == "bash") return bash();
    if (shell == "zsh") return zsh();
    if (shell == "fish") return fish();
    return {};
}

}  // namespace cli
