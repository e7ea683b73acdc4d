#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output.h"
#include "prepay_plan.h"
#include "schedule_text.h"
#include "window_checks.h"

namespace cli {

namespace {

const char* const kPrepayForm =
    "YYYY-M:AMOUNT or YYYY-M:payoff, with :shorten or :reduce after it for that prepayment's handling";

std::vector<std::string> fields(const std::string& word) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = word.find(':', start)) != std::string::npos; start = at + 1)
        out.push_back(word.substr(start, at - start));
    out.push_back(word.substr(start));
    return out;
}

std::optional<classes::Handling> handlingWord(const std::string& word) {
    if (word == "shorten") return classes::Handling::ShortenTerm;
    if (word == "reduce") return classes::Handling::ReducePayment;
    return std::nullopt;
}

// One "--prepay" of a plan, and the handling it names, if any.
std::pair<classes::PlannedPrepayment, std::optional<classes::Handling>> prepayment(const std::string& word) {
    const std::vector<std::string> f = fields(word);
    const auto month = f.size() >= 2 && f.size() <= 3 ? parseYearMonth(f[0]) : std::nullopt;
    const auto amount = f.size() >= 2 && f[1] != "payoff" ? parseDecimal(f[1]) : std::nullopt;
    const auto handling = f.size() == 3 ? handlingWord(f[2]) : std::nullopt;
    if (!month || (!amount && f[1] != "payoff") || (f.size() == 3 && !handling))
        throw UsageError("option --prepay takes " + std::string(kPrepayForm) + ", not " + word);
    if (amount && *amount < 0) throw UsageError("option --prepay must not prepay a negative amount: " + word);
    return {{classes::CalendarMonth{month->year, month->month}, amount}, handling};
}

}  // namespace

bool isPlan(const Args& args) {
    const std::vector<std::string> prepay = args.texts("prepay");
    return prepay.size() > 1 || (prepay.size() == 1 && prepay.front().find(':') != std::string::npos);
}

PlanOptions readPlanOptions(const Args& args) {
    rejectPositionals(args);
    for (const char* single : {"kind", "amount"}) {
        if (args.has(single))
            throw UsageError("option --" + std::string(single) +
                             " is for a single prepayment: a plan gives each amount in its --prepay, " + kPrepayForm);
    }
    std::vector<std::pair<classes::PlannedPrepayment, std::optional<classes::Handling>>> given;
    for (const std::string& word : args.texts("prepay")) given.push_back(prepayment(word));
    // In month order, as the engine takes them, so that its figures of each prepayment
    // stand beside that prepayment.
    std::stable_sort(given.begin(), given.end(),
                     [](const auto& a, const auto& b) { return a.first.when.index() < b.first.when.index(); });

    // What the prepayment form refuses first, with its message; its amount is the plan's
    // first prepayment.
    const classes::PrepayRequest form{.loan = args.number("loan") / 10000,
                                      .months = args.number("months"),
                                      .rate = args.number("rate"),
                                      .part = given.front().first.amount.value_or(0) / 10000};
    requireAccepted(form, classes::Rule<classes::PrepayRequest>(classes::refusePrepayment),
                    {{"loan", form.loan * 10000, true}, {"months", form.months}, {"rate", form.rate}});
    // Then what no form can type.
    PlanOptions o;
    classes::PrepayPlanRequest& r = o.request;
    r.loan = positive(args, "loan");
    r.months = monthCount(args, "months");
    r.rate = positive(args, "rate");
    args.text("first");
    o.first = yearMonthOption(args, "first");
    r.first = {o.first.year, o.first.month};
    r.method =
        methodOption(args).value_or(1) == 0 ? classes::Method::EqualPrincipal : classes::Method::EqualInstallment;
    r.penalty = nonNegative(args, "penalty", 0);
    const std::string handlingText = args.text("handling", "shorten");
    const auto handling = handlingWord(handlingText);
    if (!handling) throw UsageError("option --handling takes shorten or reduce, not " + handlingText);
    for (auto& [p, own] : given) {
        p.handling = own.value_or(*handling);
        r.prepayments.push_back(p);
    }
    o.table = args.flag(kTableFlag);
    o.output = chooseOutput(args);
    return o;
}

}  // namespace cli
