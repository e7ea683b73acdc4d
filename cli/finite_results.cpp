#include "finite_results.h"

#include <algorithm>
#include <cmath>

#include "engine/number_format.h"

namespace cli {

namespace {

Fit fitNumber(double v) {
    if (!std::isfinite(v)) return Fit::NotFinite;
    return std::fabs(v) < classes::NumberFormat::kExactLimit ? Fit::Fits : Fit::TooLarge;
}

Fit fitRow(const classes::Row& row) {
    Fit f = Fit::Fits;
    for (double v : {row.byhk, row.bylx, row.bybj, row.dkye}) f = worse(f, fitNumber(v));
    return f;
}

}  // namespace

Fit worse(Fit a, Fit b) { return std::max(a, b); }

Fit fit(const classes::Schedule& s) {
    Fit f = Fit::Fits;
    for (double v : {s.loan, s.months, s.total, s.interest, s.first, s.average}) f = worse(f, fitNumber(v));
    for (const auto& row : s.rows) f = worse(f, fitRow(row));
    return f;
}

Fit fit(const classes::Combination& c) {
    Fit f = Fit::Fits;
    for (const auto& triple : c.texts)
        for (const auto& text : triple) f = worse(f, fitText(text));
    for (const auto& m : c.months) {
        f = worse(f, fitRow(m.combined));
        if (m.sy) f = worse(f, fitRow(*m.sy));
        if (m.gjj) f = worse(f, fitRow(*m.gjj));
    }
    return f;
}

Fit fit(const classes::Taxes& taxes) {
    Fit f = Fit::Fits;
    for (const classes::TaxResult& r : taxes.results) {
        for (const classes::TaxFigure& item : r.items)
            if (item.value.isNumber()) f = worse(f, fitNumber(item.value.number()));
        if (r.total) f = worse(f, fitNumber(*r.total));
    }
    return f;
}

Fit fit(const classes::PrepaymentPlanFigures& plan) {
    Fit f = Fit::Fits;
    for (double v : {plan.scheduledPayment, plan.paidBefore, plan.interestBefore, plan.paidThisMonth})
        f = worse(f, fitNumber(v));
    for (const classes::PlanOutcome* o : {&plan.chosen, plan.other ? &*plan.other : nullptr}) {
        if (!o) continue;
        for (double v : {o->interestSaved, o->penalty, o->savedNetOfPenalty, o->simulation.summary.paid,
                         o->simulation.summary.interest, o->simulation.summary.prepaid})
            f = worse(f, fitNumber(v));
        for (double v : o->paymentAfter) f = worse(f, fitNumber(v));
    }
    for (const classes::PlanRow& r : plan.chosen.simulation.rows)
        for (double v : {r.payment, r.interest, r.principal, r.prepaid, r.balance}) f = worse(f, fitNumber(v));
    return f;
}

Fit fitText(const std::string& figure) {
    if (figure.empty() || figure == "Infinity" || figure == "-Infinity") return Fit::NotFinite;
    // Rounded to fen, a decimal symbol has one or two digits after it, a group symbol
    // always three: so the last symbol tells the fraction apart in every language.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t end = figure.size();
    std::size_t tail = 0;
    while (tail < end && isDigit(figure[end - 1 - tail])) ++tail;
    if ((tail == 1 || tail == 2) && tail < end) end -= tail + 1;
    const auto digits = std::count_if(figure.begin(), figure.begin() + static_cast<long>(end), isDigit);
    static const auto kMaxDigits = static_cast<long>(std::log10(classes::NumberFormat::kExactLimit));
    return digits > kMaxDigits ? Fit::TooLarge : Fit::Fits;
}

void requireFit(Fit verdict, const Args& args, std::initializer_list<const char*> options) {
    if (verdict == Fit::Fits) return;
    std::string given;
    for (const char* name : options) {
        if (!args.has(name)) continue;
        given += std::string(given.empty() ? "" : " ") + "--" + name + ' ' + args.text(name);
    }
    throw UsageError((verdict == Fit::NotFinite ? "no finite result for " : "no result below 10^15 yuan for ") + given);
}

}  // namespace cli
