#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "args.h"
#include "commands.h"
#include "engine/calculations.h"
#include "engine/counter.h"
#include "finite_results.h"
#include "json_writer.h"
#include "output.h"
#include "prepay_plan.h"
#include "schedule_text.h"
#include "window_checks.h"

namespace cli {

namespace {

int choice(const Args& args, const std::string& name, const std::string& zero, const std::string& one,
           const std::string& fallback) {
    // No fallback: the option is required.
    const std::string word = fallback.empty() ? args.text(name) : args.text(name, fallback);
    if (word == zero) return 0;
    if (word == one) return 1;
    throw UsageError("option --" + name + " takes " + zero + " or " + one + ", not " + word);
}

// A required "YYYY-M" option.
FirstMonth month(const Args& args, const std::string& name) {
    args.text(name);
    return yearMonthOption(args, name);
}

struct Figure {
    int index;  // in the engine's nine texts
    const char* key;
    const char* label;
    bool amount;  // in yuan; otherwise a month text
};

// In the order of the window's panel.
constexpr std::array<Figure, 8> kFigures{{
    {0, "scheduledPayment", "原月还款额", true},
    {3, "paidThisMonth", "该月一次还款额", true},
    {6, "scheduledLastMonth", "原最后还款期", false},
    {4, "paymentFromNextMonth", "下月起月还款额", true},
    {1, "paidBefore", "已还款总额", true},
    {2, "interestPaidBefore", "已还利息额", true},
    {7, "newLastMonth", "新的最后还款期", false},
    {5, "interestSaved", "节省利息支出", true},
}};

// What only a plan shows; the single prepayment is the window's panel of an
// equal-installment loan, as it has always been.
void refusePlanOptions(const Args& args) {
    const char* const plan = " is for a plan: --prepay YYYY-M:AMOUNT or YYYY-M:payoff";
    if (args.flag(kTableFlag)) throw UsageError(std::string("option --table") + plan);
    if (args.has("penalty")) throw UsageError(std::string("option --penalty") + plan);
    if (methodOption(args).value_or(1) != 1) throw UsageError(std::string("option --method debj") + plan);
}

}  // namespace

int runPrepay(int argc, char** argv) {
    Args args(argc, argv, 2,
              {"loan", "months", "rate", "first", "prepay", "kind", "amount", "handling", "method", "penalty"},
              {kJsonFlag, kCsvFlag, kTableFlag});
    if (isPlan(args)) return runPrepayPlan(args);
    refusePlanOptions(args);
    rejectPositionals(args);
    // What the prepayment form refuses first, with its message; then what no form can type.
    const classes::PrepayRequest request{.loan = args.number("loan") / 10000,
                                         .months = args.number("months"),
                                         .rate = args.number("rate"),
                                         .part = args.number("amount", 0) / 10000};
    requireAccepted(request, classes::Rule<classes::PrepayRequest>(classes::refusePrepayment),
                    {{"loan", request.loan * 10000, true}, {"months", request.months}, {"rate", request.rate}});
    const double loan = positive(args, "loan");
    const double months = monthCount(args, "months");
    const double rate = positive(args, "rate");
    const FirstMonth first = month(args, "first");
    const FirstMonth prepay = month(args, "prepay");
    const int kind = choice(args, "kind", "full", "partial", "");
    const double amount = nonNegative(args, "amount", 0);
    const int handling = choice(args, "handling", "shorten", "reduce", "shorten");
    const Output output = chooseOutput(args);

    // The prepayment form's request, in its units (万元, percent), and its calculation.
    const auto outcome = classes::calculatePrepayment({.loan = loan / 10000,
                                                       .months = months,
                                                       .rate = rate,
                                                       .firstYear = first.year,
                                                       .firstMonth = first.month,
                                                       .prepayYear = prepay.year,
                                                       .prepayMonth = prepay.month,
                                                       .kind = kind,
                                                       .part = amount / 10000,
                                                       .handling = handling},
                                                      textFormat(output));

    // A refused prepayment prints nine empty texts and the message, as the window shows it.
    const classes::Prepayment result = outcome.resultOr(classes::Prepayment{});
    // Texts 0-5 are the amounts; 6 and 7 months, 8 always empty.
    if (!outcome.refused()) {
        Fit verdict = Fit::Fits;
        for (auto text = result.begin(); text != result.begin() + 6; ++text) verdict = worse(verdict, fitText(*text));
        requireFit(verdict, args, {"loan", "months", "rate", "first", "prepay", "kind", "amount", "handling"});
    }
    std::vector<std::string> messages;
    if (outcome.refused()) messages.push_back(outcome.refusal());

    if (output == Output::Text) {
        // A refusal is the whole answer: the window's fields would all be empty.
        if (outcome.refused()) {
            print(outcome.refusal() + '\n');
            return 0;
        }
        TextTable t;
        for (const auto& f : kFigures) {
            const std::string& text = result[f.index];
            t.row({f.label, f.amount ? addZero(text) + " 元" : text});
        }
        print(t.text());
        return 0;
    }
    if (output == Output::Csv) {
        std::vector<std::string> head, row;
        for (const auto& f : kFigures) {
            head.push_back(f.label);
            row.push_back(f.amount ? plainFigure(result[f.index]) : result[f.index]);
        }
        // The message goes where a person reads it; the CSV keeps its shape, with the
        // empty fields the window shows.
        for (const auto& m : messages) std::fprintf(stderr, "loancalc-cli prepay: %s\n", m.c_str());
        print(csvLine(head) + csvLine(row));
        return 0;
    }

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
    w.key("figures");
    w.beginObject();
    // By name in the engine's order, the order of "result".
    std::array<const Figure*, 8> byIndex{};
    for (const auto& f : kFigures) byIndex[f.index] = &f;
    for (const Figure* f : byIndex) {
        w.key(f->key);
        w.string(result[f->index]);
    }
    w.endObject();
    w.endObject();
    printDocument(w);
    return 0;
}

}  // namespace cli
