#include <array>
#include <optional>
#include <string>

#include "args.h"
#include "commands.h"
#include "engine/calculations.h"
#include "engine/counter.h"
#include "finite_results.h"
#include "json_writer.h"
#include "output.h"
#include "schedule_text.h"
#include "window_checks.h"

namespace cli {

namespace {

// The five figures of a combination, in the engine's order, with their names in the
// JSON and their labels in the window.
constexpr std::array<const char*, 5> kFigureKeys{"loan", "total", "interest", "first", "average"};
constexpr std::array<const char*, 5> kFigureLabels{"贷款总额", "还款总额", "支付利息款", "首期付款", "月均还款"};
constexpr std::array<const char*, 3> kPartKeys{"combined", "commercial", "providentFund"};
constexpr std::array<const char*, 3> kPartLabels{"合计", "商业", "公积金"};

void writeRow(JsonWriter& w, const std::optional<classes::Row>& r) {
    if (!r) {
        w.null();
        return;
    }
    w.numbers({r->byhk, r->bylx, r->bybj, r->dkye});
}

void writeCombination(JsonWriter& w, const classes::Combination& c, int method) {
    w.beginObject();
    w.key("texts");
    w.beginArray();
    for (const auto& triple : c.texts) {
        w.beginArray();
        for (const auto& text : triple) w.string(text);
        w.endArray();
    }
    w.endArray();
    w.key("months");
    w.beginArray();
    for (const auto& month : c.months) {
        w.beginArray();
        writeRow(w, month.combined);
        writeRow(w, month.sy);
        writeRow(w, month.gjj);
        w.endArray();
    }
    w.endArray();
    // Named fields after the older ones.
    w.key("method");
    w.string(methodName(method));
    w.key("totals");
    w.beginObject();
    for (std::size_t f = 0; f < kFigureKeys.size(); ++f) {
        w.key(kFigureKeys[f]);
        w.beginObject();
        for (std::size_t p = 0; p < kPartKeys.size(); ++p) {
            w.key(kPartKeys[p]);
            w.string(c.texts[f][p]);
        }
        w.endObject();
    }
    w.endObject();
    w.key("table");
    w.beginArray();
    long period = 0;
    for (const auto& month : c.months) {
        w.beginObject();
        w.key("period");
        w.integer(++period);
        // A part past the end of its term has no key: its row does not exist.
        const std::optional<classes::Row> rows[3] = {month.combined, month.sy, month.gjj};
        for (std::size_t p = 0; p < 3; ++p) {
            if (!rows[p]) continue;
            w.key(kPartKeys[p]);
            w.beginObject();
            writeRowFields(w, *rows[p]);
            w.endObject();
        }
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

std::string summaryText(const std::optional<classes::Combination> results[2], bool table, const FirstMonth& first) {
    std::string out;
    for (int method : {0, 1}) {
        if (!results[method]) continue;
        const classes::Combination& c = *results[method];
        TextTable t;
        t.row({std::string("还款方式：") + methodName(method) + "（单位：元）"});
        t.row({"", kPartLabels[0], kPartLabels[1], kPartLabels[2]});
        for (std::size_t f = 0; f < kFigureKeys.size(); ++f)
            t.row({kFigureLabels[f], addZero(c.texts[f][0]), addZero(c.texts[f][1]), addZero(c.texts[f][2])});
        if (!out.empty()) out += '\n';
        out += t.text();
    }
    if (!table) return out;
    for (int method : {0, 1}) {
        if (!results[method]) continue;
        TextTable rows;
        rows.row({"每月本息（" + std::string(methodName(method)) + "，单位：元）"});
        rows.row(monthTableHead(first.given, true));
        long index = 0;
        for (const auto& month : results[method]->months) {
            rows.row(monthTableRow(first, index, kPartLabels[0], month.combined));
            if (month.sy) rows.row(monthTableRow(first, index, kPartLabels[1], *month.sy));
            if (month.gjj) rows.row(monthTableRow(first, index, kPartLabels[2], *month.gjj));
            ++index;
        }
        out += '\n' + rows.text();
    }
    return out;
}

std::string csvText(const std::optional<classes::Combination> results[2], const FirstMonth& first) {
    std::vector<std::string> head{"还款方式", "期数"};
    if (first.given) head.push_back("月份");
    for (const char* h : {"类型", "本月还款", "本月利息", "本月本金", "贷款余额"}) head.push_back(h);
    std::string out = csvLine(head);
    for (int method : {0, 1}) {
        if (!results[method]) continue;
        long index = 0;
        for (const auto& month : results[method]->months) {
            const std::optional<classes::Row> rows[3] = {month.combined, month.sy, month.gjj};
            for (std::size_t p = 0; p < 3; ++p) {
                if (!rows[p]) continue;
                std::vector<std::string> cells{methodName(method), std::to_string(index + 1)};
                if (first.given) cells.push_back(dateText(first, index));
                cells.push_back(kPartLabels[p]);
                for (double v : {rows[p]->byhk, rows[p]->bylx, rows[p]->bybj, rows[p]->dkye})
                    cells.push_back(plainFigure(amountText(v)));
                out += csvLine(cells);
            }
            ++index;
        }
    }
    return out;
}

}  // namespace

int runCombo(int argc, char** argv) {
    Args args(argc, argv, 2,
              {"sy-principal", "sy-rate", "sy-months", "gjj-principal", "gjj-rate", "gjj-months", "method", "start"},
              {kJsonFlag, kCsvFlag, kTableFlag});
    rejectPositionals(args);
    // What the combination form refuses first, with its messages; then what no form can type.
    const classes::ComboRequest request{
        {args.number("sy-principal"), args.number("sy-rate"), args.number("sy-months")},
        {args.number("gjj-principal"), args.number("gjj-rate"), args.number("gjj-months")}};
    requireAccepted(request, classes::combinationRule(providentFundLimit()),
                    {{"sy-principal", request.commercial.loan, true},
                     {"sy-rate", request.commercial.rate},
                     {"sy-months", request.commercial.months},
                     {"gjj-principal", request.providentFund.loan, true},
                     {"gjj-rate", request.providentFund.rate},
                     {"gjj-months", request.providentFund.months}},
                    "gjj-principal");
    const double syPrincipal = positive(args, "sy-principal");
    const double syRate = positive(args, "sy-rate");
    const double syMonths = monthCount(args, "sy-months");
    const double gjjPrincipal = positive(args, "gjj-principal");
    const double gjjRate = positive(args, "gjj-rate");
    const double gjjMonths = monthCount(args, "gjj-months");
    const std::optional<int> method = methodOption(args);
    const FirstMonth first = yearMonthOption(args, "start");
    const Output output = chooseOutput(args);
    // The calculation of the window's combination form, on the request checked above; the
    // texts are made inside the engine.
    auto both = classes::calculateCombination({{syPrincipal, syRate, syMonths}, {gjjPrincipal, gjjRate, gjjMonths}},
                                              textFormat(output));
    std::optional<classes::Combination> results[2];
    for (int style : {0, 1}) {
        results[style] = std::move(both[style]);
        requireFit(fit(*results[style]), args,
                   {"sy-principal", "sy-rate", "sy-months", "gjj-principal", "gjj-rate", "gjj-months"});
    }
    if (output == Output::Json) {
        JsonWriter w;
        w.beginObject();
        for (int style : {0, 1}) {
            w.key(style == 0 ? "debj" : "debx");
            writeCombination(w, *results[style], style);
        }
        w.endObject();
        printDocument(w);
        return 0;
    }
    if (method) results[1 - *method].reset();
    print(output == Output::Csv ? csvText(results, first) : summaryText(results, args.flag(kTableFlag), first));
    return 0;
}

}  // namespace cli
