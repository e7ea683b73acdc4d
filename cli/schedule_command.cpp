#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "args.h"
#include "commands.h"
#include "engine/cal.h"
#include "engine/counter.h"
#include "finite_results.h"
#include "json_writer.h"

namespace cli {

namespace {

void writeSchedule(JsonWriter& w, const classes::Schedule& s) {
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

// The table of one schedule; nullopt when a cell would not be a finite amount.
std::optional<std::string> csvText(const classes::Schedule& s) {
    std::string out = "期数,本月还款,本月利息,本月本金,贷款余额\n";
    long period = 0;
    for (const auto& r : s.rows) {
        out += std::to_string(++period);
        for (double amount : {r.byhk, r.bylx, r.bybj, r.dkye}) {
            const auto cell = fenText(amount);
            if (!cell) return std::nullopt;
            out += ',' + *cell;
        }
        out += '\n';
    }
    return out;
}

}  // namespace

int runSchedule(int argc, char** argv) {
    Args args(argc, argv, 2, {"principal", "rate", "months", "csv"});
    rejectPositionals(args);
    const double principal = positive(args, "principal");
    const double rate = positive(args, "rate");
    const double months = monthCount(args, "months");
    const std::string csv = args.text("csv", "");
    if (args.has("csv") && csv != "debj" && csv != "debx")
        throw UsageError("option --csv takes debj or debx, not " + csv);

    // Percent to a fraction, as the calculation dispatcher does.
    const classes::Schedule debj = classes::Cal::debj(principal, rate / 100, months);
    const classes::Schedule debx = classes::Cal::debx(principal, rate / 100, months);
    const auto refuse = [&args] { return notFinite(args, {"principal", "rate", "months"}); };
    if (args.has("csv")) {
        const auto text = csvText(csv == "debj" ? debj : debx);
        if (!text) throw refuse();
        std::fwrite(text->data(), 1, text->size(), stdout);
        return 0;
    }
    if (!isFinite(debj) || !isFinite(debx)) throw refuse();
    JsonWriter w;
    w.beginObject();
    w.key("debj");
    writeSchedule(w, debj);
    w.key("debx");
    writeSchedule(w, debx);
    w.endObject();
    printDocument(w);
    return 0;
}

}  // namespace cli
