#include "finite_results.h"

#include <algorithm>
#include <cmath>

namespace cli {

namespace {

bool rowIsFinite(const classes::Row& row) {
    return std::isfinite(row.byhk) && std::isfinite(row.bylx) && std::isfinite(row.bybj) && std::isfinite(row.dkye);
}

}  // namespace

bool isFinite(const classes::Schedule& s) {
    for (double v : {s.loan, s.months, s.total, s.interest, s.first, s.average})
        if (!std::isfinite(v)) return false;
    return std::all_of(s.rows.begin(), s.rows.end(), rowIsFinite);
}

bool isFinite(const classes::Combination& c) {
    for (const auto& triple : c.texts)
        if (!std::all_of(triple.begin(), triple.end(), isFiniteText)) return false;
    return std::all_of(c.months.begin(), c.months.end(), [](const classes::MonthTriple& m) {
        return rowIsFinite(m.combined) && (!m.sy || rowIsFinite(*m.sy)) && (!m.gjj || rowIsFinite(*m.gjj));
    });
}

bool isFinite(const classes::Taxes& taxes) {
    for (const auto& list : taxes)
        for (const auto& item : list)
            if (item.isNumber() && !std::isfinite(item.number())) return false;
    return true;
}

bool isFiniteText(const std::string& figure) {
    return !figure.empty() && figure != "Infinity" && figure != "-Infinity";
}

UsageError notFinite(const Args& args, std::initializer_list<const char*> options) {
    std::string given;
    for (const char* name : options) {
        if (!args.has(name)) continue;
        given += std::string(given.empty() ? "" : " ") + "--" + name + ' ' + args.text(name);
    }
    return UsageError("no finite result for " + given);
}

}  // namespace cli
