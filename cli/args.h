#pragma once
// Command-line options of one sub-command: "--name value" pairs and plain words.

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// Thrown for any misuse of the command line; main() prints it and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Args {
public:
    // Reads argv[first..]; every "--x" must be one of `known`, which takes the next word
    // as its value, or of `flags`, which take none, or of `optional`, which take the next
    // word only when it does not start with "-" (so that a bare "--csv" and the older
    // "--csv debx" both read). A value may also follow the name after "=" in the same
    // word ("--x=value"), for `known` and `optional` alike. Words that do not start with
    // "--" are kept as positionals.
    Args(int argc, char** argv, int first, const std::set<std::string>& known, const std::set<std::string>& flags = {},
         const std::set<std::string>& optional = {});

    bool has(const std::string& name) const;
    bool flag(const std::string& name) const { return flags_.count(name) != 0; }
    // The option's text, the last one where it is given more than once; UsageError when
    // it is missing and has no fallback.
    std::string text(const std::string& name) const;
    std::string text(const std::string& name, const std::string& fallback) const;
    // The option read as a finite decimal number; UsageError when it is not one.
    double number(const std::string& name) const;
    double number(const std::string& name, double fallback) const;
    // Every text of an option that may be given more than once, in the order given.
    std::vector<std::string> texts(const std::string& name) const;
    const std::vector<std::string>& positionals() const { return positionals_; }

private:
    std::map<std::string, std::vector<std::string>> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positionals_;
};

// Reads a whole word as a finite decimal number; nullopt when it is anything else.
std::optional<double> parseDecimal(const std::string& word);

// Checks shared by the calculation commands; each throws UsageError naming the option.
// They refuse what the calculator's own checks refuse: zero or missing amounts, rates
// and terms, terms that are not whole months.
// No plain words besides the options.
void rejectPositionals(const Args& args);
// A figure that may be 0 (a partial prepayment, an area): a number of 0 or more (the
// forms accept no sign).
double nonNegative(const Args& args, const std::string& name);
double nonNegative(const Args& args, const std::string& name, double fallback);
// An amount or a rate: a number above 0.
double positive(const Args& args, const std::string& name);
// A term: a whole number of months from 1 to kMaxMonths.
inline constexpr double kMaxMonths = 100000;
double monthCount(const Args& args, const std::string& name);

}  // namespace cli
