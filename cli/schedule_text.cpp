#include "schedule_text.h"

#include <cstring>

namespace cli {

const char* methodName(int method) { return method == 0 ? "等额本金" : "等额本息"; }

std::optional<int> methodOption(const Args& args) {
    if (!args.has("method")) return std::nullopt;
    const std::string word = args.text("method");
    if (word == "debj" || word == methodName(0)) return 0;
    if (word == "debx" || word == methodName(1)) return 1;
    throw UsageError("option --method takes debj or debx, not " + word);
}

void writeRowFields(JsonWriter& w, const classes::Row& r) {
    w.key("payment");
    w.number(r.byhk);
    w.key("interest");
    w.number(r.bylx);
    w.key("principal");
    w.number(r.bybj);
    w.key("balance");
    w.number(r.dkye);
}

std::vector<std::string> monthTableHead(bool dates, bool combination) {
    std::vector<std::string> head{dates ? "月份" : "期数"};
    if (dates) head.push_back("期数");
    if (combination) head.push_back("类型");
    for (const char* h : {"本月应还", "本月本金", "本月利息", "贷款余额"}) head.push_back(h);
    return head;
}

std::vector<std::string> monthTableRow(const FirstMonth& first, long index, const char* type, const classes::Row& r) {
    const bool main = !type || !std::strcmp(type, "合计");
    std::vector<std::string> cells{main ? (first.given ? dateText(first, index) : periodText(index)) : ""};
    if (first.given) cells.push_back(main ? periodText(index) : "");
    if (type) cells.push_back(type);
    for (double v : {r.byhk, r.bybj, r.bylx, r.dkye}) cells.push_back(amountText(v));
    return cells;
}

}  // namespace cli
