#include <cmath>
#include <cstdio>
#include <string>

#include "args.h"
#include "commands.h"
#include "engine/cal.h"
#include "engine/counter.h"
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

// An amount rounded to fen with its two decimals; empty when it is not a finite number.
std::string fenText(double x) {
    const double v = classes::Counter::toFen(x);
    if (!std::isfinite(v)) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v == 0 ? 0.0 : v);
    return buf;
}

void printCsv(const classes::Schedule& s) {
    std::string out = "期数,本月还款,本月利息,本月本金,贷款余额\n";
    long period = 0;
    for (const auto& r : s.rows) {
        out += std::to_string(++period) + ',' + fenText(r.byhk) + ',' + fenText(r.bylx) + ',' + fenText(r.bybj) + ',' +
               fenText(r.dkye) + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int runSchedule(int argc, char** argv) {
    Args args(argc, argv, 2, {"principal", "rate", "months", "csv"});
    rejectPositionals(args);
    const double principal = nonNegative(args, "principal");
    const double rate = nonNegative(args, "rate");
    const double months = monthCount(args, "months");
    const std::string csv = args.text("csv", "");
    if (args.has("csv") && csv != "debj" && csv != "debx")
        throw UsageError("option --csv takes debj or debx, not " + csv);

    // Percent to a fraction, as the calculation dispatcher does.
    const classes::Schedule debj = classes::Cal::debj(principal, rate / 100, months);
    const classes::Schedule debx = classes::Cal::debx(principal, rate / 100, months);
    if (args.has("csv")) {
        printCsv(csv == "debj" ? debj : debx);
        return 0;
    }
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
