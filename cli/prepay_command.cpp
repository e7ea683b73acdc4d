#include <algorithm>
#include <string>
#include <vector>

#include "args.h"
#include "commands.h"
#include "engine/counter.h"
#include "finite_results.h"
#include "json_writer.h"

namespace cli {

namespace {

struct YearMonth {
    int year;
    int month;
};

// "YYYY-M": a year of one to six digits and a month from 1 to 12.
YearMonth yearMonth(const Args& args, const std::string& name) {
    const std::string word = args.text(name);
    const auto dash = word.find('-');
    auto digits = [](const std::string& s, std::size_t maxLen) {
        if (s.empty() || s.size() > maxLen) return false;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    };
    if (dash != std::string::npos) {
        const std::string y = word.substr(0, dash);
        const std::string m = word.substr(dash + 1);
        if (digits(y, 6) && digits(m, 2)) {
            const YearMonth ym{std::stoi(y), std::stoi(m)};
            if (ym.month >= 1 && ym.month <= 12) return ym;
        }
    }
    throw UsageError("option --" + name + " takes a month as YYYY-M (month 1-12), not " + word);
}

int choice(const Args& args, const std::string& name, const std::string& zero, const std::string& one,
           const std::string& fallback) {
    // No fallback: the option is required.
    const std::string word = fallback.empty() ? args.text(name) : args.text(name, fallback);
    if (word == zero) return 0;
    if (word == one) return 1;
    throw UsageError("option --" + name + " takes " + zero + " or " + one + ", not " + word);
}

}  // namespace

int runPrepay(int argc, char** argv) {
    Args args(argc, argv, 2, {"loan", "months", "rate", "first", "prepay", "kind", "amount", "handling"});
    rejectPositionals(args);
    const double loan = positive(args, "loan");
    const double months = monthCount(args, "months");
    const double rate = positive(args, "rate");
    const YearMonth first = yearMonth(args, "first");
    const YearMonth prepay = yearMonth(args, "prepay");
    const int kind = choice(args, "kind", "full", "partial", "");
    const double amount = nonNegative(args, "amount", 0);
    const int handling = choice(args, "handling", "shorten", "reduce", "shorten");

    // Amounts in units of 10000 yuan and the rate as a fraction, as the calculate action
    // and the dispatcher hand them over.
    const auto outcome = classes::Counter::tqCount(loan / 10000, months, rate / 100, first.year, first.month,
                                                   prepay.year, prepay.month, kind, amount / 10000, handling);

    // A refused prepayment prints nine empty texts and the message, as the window shows it.
    const classes::Prepayment result = outcome.resultOr(classes::Prepayment{});
    // Texts 0-5 are the amounts; 6 and 7 months, 8 always empty.
    if (!outcome.refused() && !std::all_of(result.begin(), result.begin() + 6, isFiniteText))
        throw notFinite(args, {"loan", "months", "rate", "first", "prepay", "kind", "amount", "handling"});
    std::vector<std::string> messages;
    if (outcome.refused()) messages.push_back(outcome.refusal());

    JsonWriter w;
    w.beginObject();
    w.key("result");
    w.beginArray();
    for (const auto& text : result) w.string(text);
    w.endArray();
    w.key("messages");
    w.beginArray();
    for (const auto& text : messages) w.string(text);
    w.endArray();
    w.endObject();
    printDocument(w);
    return 0;
}

}  // namespace cli
