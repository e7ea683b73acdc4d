#include "args.h"

#include <charconv>
#include <cmath>

namespace cli {

Args::Args(int argc, char** argv, int first, const std::set<std::string>& known, const std::set<std::string>& flags,
           const std::set<std::string>& optional) {
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) != 0) {
            positionals_.push_back(word);
            continue;
        }
        // "--name=value" is "--name value" in one word; the value may be empty or begin with "-".
        std::string name = word.substr(2);
        std::optional<std::string> attached;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            attached = name.substr(eq + 1);
            name.erase(eq);
        }
        if (flags.count(name) || optional.count(name)) {
            if (attached && !optional.count(name)) throw UsageError("option --" + name + " takes no value: " + word);
            flags_.insert(name);
            if (attached)
                values_[name].push_back(*attached);
            else if (optional.count(name) && i + 1 < argc && argv[i + 1][0] != '-')
                values_[name].push_back(argv[++i]);
            continue;
        }
        if (!known.count(name)) throw UsageError("unknown option --" + name);
        if (attached) {
            values_[name].push_back(*attached);
            continue;
        }
        if (i + 1 >= argc) throw UsageError("option " + word + " needs a value");
        values_[name].push_back(argv[++i]);
    }
}

bool Args::has(const std::string& name) const { return values_.count(name) != 0; }

std::string Args::text(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw UsageError("missing option --" + name);
    return it->second.back();
}

std::string Args::text(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second.back();
}

std::vector<std::string> Args::texts(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::vector<std::string>{} : it->second;
}

std::optional<double> parseDecimal(const std::string& word) {
    if (word.empty()) return std::nullopt;
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (*begin == '+') ++begin;
    double value = 0;
    auto res = std::from_chars(begin, end, value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

double Args::number(const std::string& name) const {
    std::string word = text(name);
    auto value = parseDecimal(word);
    if (!value) throw UsageError("option --" + name + " is not a number: " + word);
    return *value;
}

double Args::number(const std::string& name, double fallback) const { return has(name) ? number(name) : fallback; }

void rejectPositionals(const Args& args) {
    if (!args.positionals().empty()) throw UsageError("unexpected argument " + args.positionals().front());
}

double nonNegative(const Args& args, const std::string& name) {
    const double value = args.number(name);
    if (value < 0) throw UsageError("option --" + name + " must not be negative: " + args.text(name));
    return value;
}

double nonNegative(const Args& args, const std::string& name, double fallback) {
    return args.has(name) ? nonNegative(args, name) : fallback;
}

double positive(const Args& args, const std::string& name) {
    const double value = args.number(name);
    if (!(value > 0)) throw UsageError("option --" + name + " must be greater than 0: " + args.text(name));
    return value;
}

double monthCount(const Args& args, const std::string& name) {
    const double value = args.number(name);
    // A schedule holds one row per month: an absurd count would only exhaust memory.
    if (value < 1 || value > kMaxMonths || value != std::floor(value))
        throw UsageError("option --" + name + " must be a whole number of months from 1 to 100000: " + args.text(name));
    return value;
}

}  // namespace cli
