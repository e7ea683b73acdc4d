#include <string>
#include <vector>

#include "json_writer.h"
#include "prepay_plan.h"
#include "schedule_text.h"

namespace cli {

namespace {

std::string yuan(double v) { return amountText(v) + " 元"; }

// For a CSV cell: rounded to fen, two decimals, no grouping.
std::string plainAmount(double v) { return plainFigure(amountText(v)); }

std::string ordinal(std::size_t i) { return "第" + std::to_string(i + 1) + "次"; }

std::string paymentAfterLabel(std::size_t i) { return "下月起月还款额（" + ordinal(i) + "）"; }

// The handlings of one column: the one name when every prepayment has it; else, on a
// terminal, where the plan above lists each, what the column is, and in a CSV each.
std::string handlings(const PlanOptions& o, bool other, bool csv) {
    const auto& all = o.request.prepayments;
    bool same = true;
    for (const auto& p : all) same = same && p.handling == all.front().handling;
    const auto name = [other](const classes::PlannedPrepayment& p) {
        return std::string(handlingName(other ? otherHandling(p.handling) : p.handling));
    };
    if (same) return name(all.front());
    if (!csv) return other ? "各次换成另一种" : "各次所选";
    std::string out;
    for (const auto& p : all) out += (out.empty() ? "" : "、") + name(p);
    return out;
}

bool charged(const PlanOptions& o) { return o.request.penalty != 0; }

// The rows of the comparison, each with the chosen handlings' figure and the other's.
struct Compared {
    std::string label;
    std::string chosen, other;
};

std::vector<Compared> compared(const PlanShown& plan, bool csv) {
    const PlanOptions& o = plan.options;
    const classes::PrepaymentPlanFigures& f = plan.figures.result();
    const classes::PlanOutcome* other = f.other ? &*f.other : nullptr;
    // The other plan may not be: under it a later prepayment may come after the loan is
    // repaid, or pay more than is owed.
    const auto each = [&](const std::string& label, auto figure) {
        return Compared{label, figure(f.chosen), other ? figure(*other) : std::string(csv ? "" : "—")};
    };
    const auto amount = [csv](double v) { return csv ? plainAmount(v) : yuan(v); };
    std::vector<Compared> rows;
    for (std::size_t i = 0; i < o.request.prepayments.size(); ++i)
        rows.push_back(each(paymentAfterLabel(i), [&](const classes::PlanOutcome& x) {
            return i < x.paymentAfter.size() ? amount(x.paymentAfter[i]) : std::string();
        }));
    rows.push_back(each("新的最后还款期", [](const classes::PlanOutcome& x) { return monthText(x.newLast); }));
    rows.push_back(each("节省利息支出", [&](const classes::PlanOutcome& x) { return amount(x.interestSaved); }));
    if (csv || charged(o)) {
        rows.push_back(each("违约金", [&](const classes::PlanOutcome& x) { return amount(x.penalty); }));
        rows.push_back(
            each("扣除违约金后节省", [&](const classes::PlanOutcome& x) { return amount(x.savedNetOfPenalty); }));
    }
    return rows;
}

std::string amountOrPayoff(const classes::PlannedPrepayment& p) { return p.amount ? yuan(*p.amount) : "一次提前还款"; }

std::string monthTable(const PlanShown& plan) {
    const PlanOptions& o = plan.options;
    TextTable t;
    t.row({"每月本息（" + std::string(methodText(o.request.method)) + "，单位：元）"});
    t.row({"月份", "期数", "本月应还", "本月本金", "本月利息", "提前还款", "贷款余额"});
    for (const classes::PlanRow& r : plan.figures.result().chosen.simulation.rows) {
        std::vector<std::string> cells{dateText(o.first, r.month), periodText(r.month)};
        for (double v : {r.payment, r.principal, r.interest, r.prepaid, r.balance}) cells.push_back(amountText(v));
        t.row(cells);
    }
    return t.text();
}

std::string monthCsv(const PlanShown& plan) {
    std::string out = csvLine({"期数", "月份", "本月还款", "本月利息", "本月本金", "提前还款", "贷款余额"});
    if (plan.figures.refused()) return out;
    for (const classes::PlanRow& r : plan.figures.result().chosen.simulation.rows) {
        std::vector<std::string> cells{std::to_string(r.month + 1), dateText(plan.options.first, r.month)};
        for (double v : {r.payment, r.interest, r.principal, r.prepaid, r.balance}) cells.push_back(plainAmount(v));
        out += csvLine(cells);
    }
    return out;
}

}  // namespace

std::string planText(const PlanShown& plan) {
    // A refusal is the whole answer, as for a single prepayment.
    if (plan.figures.refused()) return plan.figures.refusal() + '\n';
    const PlanOptions& o = plan.options;
    const classes::PrepaymentPlanFigures& f = plan.figures.result();

    TextTable before;
    before.row({"还款方式", methodText(o.request.method)});
    before.row({"原月还款额", yuan(f.scheduledPayment)});
    before.row({"该月一次还款额", yuan(f.paidThisMonth)});
    before.row({"已还款总额", yuan(f.paidBefore)});
    before.row({"已还利息额", yuan(f.interestBefore)});
    before.row({"原最后还款期", monthText(f.scheduledLast)});
    if (charged(o)) before.row({"违约金比例", shortestNumberText(o.request.penalty) + " %"});

    TextTable prepayments;
    prepayments.row({"提前还款", "月份", "金额", "处理方式"});
    for (std::size_t i = 0; i < o.request.prepayments.size(); ++i) {
        const auto& p = o.request.prepayments[i];
        prepayments.row({ordinal(i), monthText(p.when), amountOrPayoff(p), handlingName(p.handling)});
    }

    TextTable sideBySide;
    sideBySide.row({"", "所选方式", "另一种方式"});
    sideBySide.row({"处理方式", handlings(o, false, false), f.other ? handlings(o, true, false) : "—"});
    for (const Compared& c : compared(plan, false)) sideBySide.row({c.label, c.chosen, c.other});

    std::string out = before.text() + '\n' + prepayments.text() + '\n' + sideBySide.text();
    if (!f.other) out += "另一种方式下，之后的提前还款超出了所欠贷款或还款期，无从比较。\n";
    if (o.table) out += '\n' + monthTable(plan);
    return out;
}

std::string planCsv(const PlanShown& plan) {
    if (plan.options.table) return monthCsv(plan);
    const PlanOptions& o = plan.options;
    std::vector<std::string> head{"方案",       "处理方式",   "原月还款额",  "该月一次还款额",
                                  "已还款总额", "已还利息额", "原最后还款期"};
    for (std::size_t i = 0; i < o.request.prepayments.size(); ++i) head.push_back(paymentAfterLabel(i));
    for (const char* h : {"新的最后还款期", "节省利息支出", "违约金", "扣除违约金后节省"}) head.push_back(h);
    std::vector<std::string> chosen{"所选方式"}, other{"另一种方式"};
    if (plan.figures.refused()) {
        // The shape stays, with the empty fields the window shows.
        chosen.resize(head.size());
        other.resize(head.size());
        return csvLine(head) + csvLine(chosen) + csvLine(other);
    }
    const classes::PrepaymentPlanFigures& f = plan.figures.result();
    chosen.push_back(handlings(o, false, true));
    other.push_back(f.other ? handlings(o, true, true) : "");
    for (const std::string& cell :
         {plainAmount(f.scheduledPayment), plainAmount(f.paidThisMonth), plainAmount(f.paidBefore),
          plainAmount(f.interestBefore), monthText(f.scheduledLast)}) {
        chosen.push_back(cell);
        other.push_back(cell);
    }
    for (const Compared& c : compared(plan, true)) {
        chosen.push_back(c.chosen);
        other.push_back(c.other);
    }
    return csvLine(head) + csvLine(chosen) + csvLine(other);
}

}  // namespace cli
