#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "args.h"
#include "commands.h"
#include "engine/cal.h"
#include "engine/calculations.h"
#include "engine/counter.h"
#include "finite_results.h"
#include "json_writer.h"
#include "output.h"
#include "schedule_text.h"
#include "window_checks.h"

namespace cli {

namespace {

void writeSchedule(JsonWriter& w, const classes::Schedule& s, int method) {
    w.beginObject();
    w.key("loan");
    w.number(s.loan);
    w.key("months");
    w.number(s.months);
    w.key("total");
    w.number(s.total);
    w.key("interest");
    w.number(s.interest);
    w.key("first");
    w.number(s.first);
    w.key("average");
    w.number(s.average);
    w.key("rows");
    w.beginArray();
    for (const auto& r : s.rows) w.numbers({r.byhk, r.bylx, r.bybj, r.dkye});
    w.endArray();
    // The named fields come after the older ones, which scripts read by position.
    w.key("method");
    w.string(methodName(method));
    w.key("table");
    w.beginArray();
    long period = 0;
    for (const auto& r : s.rows) {
        w.beginObject();
        w.key("period");
        w.integer(++period);
        writeRowFields(w, r);
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

// An amount rounded to fen with its two decimals; nullopt when that is not a finite
// number (rounding multiplies by 100, which overflows near the largest double).
std::optional<std::string> fenText(double x) {
    const double v = classes::Counter::toFen(x);
    if (!std::isfinite(v)) return std::nullopt;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v == 0 ? 0.0 : v);
    return buf;
}

// The table of one or both schedules; nullopt when a cell would not be a finite amount.
// With one method the columns are those the tool has always written.
std::optional<std::string> csvText(const classes::Schedule* schedules[2], const FirstMonth& first) {
    const bool both = schedules[0] && schedules[1];
    std::vector<std::string> head;
    if (both) head.push_back("还款方式");
    head.push_back("期数");
    if (first.given) head.push_back("月份");
    for (const char* h : {"本月还款", "本月利息", "本月本金", "贷款余额"}) head.push_back(h);
    std::string out = csvLine(head);
    for (int method : {0, 1}) {
        if (!schedules[method]) continue;
        long period = 0;
        for (const auto& r : schedules[method]->rows) {
            std::vector<std::string> cells;
            if (both) cells.push_back(methodName(method));
            cells.push_back(std::to_string(period + 1));
            if (first.given) cells.push_back(dateText(first, period));
            ++period;
            for (double amount : {r.byhk, r.bylx, r.bybj, r.dkye}) {
                const auto cell = fenText(amount);
                if (!cell) return std::nullopt;
                cells.push_back(*cell);
            }
            out += csvLine(cells);
        }
    }
    return out;
}

std::string summaryText(const classes::Schedule* schedules[2], bool table, const FirstMonth& first) {
    const classes::Schedule& any = schedules[0] ? *schedules[0] : *schedules[1];
    TextTable t;
    t.row({"贷款总额", amountText(any.loan) + " 元"});
    // The window completes the term like an amount: 240 months show as 240.00.
    t.row({"贷款期数", addZero(shortestNumberText(any.months)) + " 月"});
    std::string out = t.text() + '\n';
    TextTable m;
    std::vector<std::string> head{"还款方式"};
    for (int method : {0, 1})
        if (schedules[method]) head.push_back(methodName(method));
    m.row(head);
    const auto figure = [&](const char* label, double classes::Schedule::*field) {
        std::vector<std::string> cells{label};
        for (int method : {0, 1})
            if (schedules[method]) cells.push_back(amountText(schedules[method]->*field) + " 元");
        m.row(cells);
    };
    figure("还款总额", &classes::Schedule::total);
    figure("支付利息款", &classes::Schedule::interest);
    figure("首期付款", &classes::Schedule::first);
    figure("月均还款", &classes::Schedule::average);
    out += m.text();
    if (!table) return out;
    for (int method : {0, 1}) {
        if (!schedules[method]) continue;
        TextTable rows;
        rows.row({"每月本息（" + std::string(methodName(method)) + "，单位：元）"});
        rows.row(monthTableHead(first.given, false));
        long period = 0;
        for (const auto& r : schedules[method]->rows) rows.row(monthTableRow(first, period++, nullptr, r));
        out += '\n' + rows.text();
    }
    return out;
}

}  // namespace

namespace {

// The loan is a provident-fund loan: held to the limit, as the provident-fund form holds it.
const char* const kFundFlag = "fund";

}  // namespace

int runSchedule(int argc, char** argv) {
    Args args(argc, argv, 2, {"principal", "rate", "months", "method", "start"}, {kJsonFlag, kTableFlag, kFundFlag},
              {kCsvFlag});
    rejectPositionals(args);
    // What the loan forms refuse first, with their messages; then what no form can type.
    const classes::LoanRequest request{args.number("principal"), args.number("rate"), args.number("months")};
    const OptionValues given{{"principal", request.loan, true}, {"rate", request.rate}, {"months", request.months}};
    if (args.flag(kFundFlag)) {
        requireAccepted(request, classes::providentFundLoanRule(providentFundLimit()), given, "principal");
    } else {
        requireAccepted<classes::LoanRequest>(request, classes::refuseLoan, given);
    }
    const double principal = positive(args, "principal");
    const double rate = positive(args, "rate");
    const double months = monthCount(args, "months");
    // "--csv debx" names its method as --method does.
    const std::string csvMethod = args.text(kCsvFlag, "");
    if (args.has(kCsvFlag) && csvMethod != "debj" && csvMethod != "debx")
        throw UsageError("option --csv takes debj or debx, not " + csvMethod);
    std::optional<int> method = methodOption(args);
    if (!csvMethod.empty()) {
        const int fromCsv = csvMethod == "debj" ? 0 : 1;
        if (method && *method != fromCsv) throw UsageError("options --csv " + csvMethod + " and --method disagree");
        method = fromCsv;
    }
    const FirstMonth first = yearMonthOption(args, "start");
    const Output output = chooseOutput(args);

    // The calculation of the window's loan forms.
    const auto [debj, debx] = classes::calculateLoan({principal, rate, months});
    const classes::Schedule* shown[2] = {!method || *method == 0 ? &debj : nullptr,
                                         !method || *method == 1 ? &debx : nullptr};
    const std::initializer_list<const char*> options{"principal", "rate", "months"};
    if (output == Output::Csv) {
        const auto text = csvText(shown, first);
        if (!text) requireFit(Fit::NotFinite, args, options);
        for (const classes::Schedule* s : shown)
            if (s) requireFit(fit(*s), args, options);
        print(*text);
        return 0;
    }
    requireFit(std::max(fit(debj), fit(debx)), args, options);
    if (output == Output::Text) {
        print(summaryText(shown, args.flag(kTableFlag), first));
        return 0;
    }
    // JSON holds both methods whatever --method says: its shape does not depend on options.
    JsonWriter w;
    w.beginObject();
    w.key("debj");
    writeSchedule(w, debj, 0);
    w.key("debx");
    writeSchedule(w, debx, 1);
    w.endObject();
    printDocument(w);
    return 0;
}

}  // namespace cli
