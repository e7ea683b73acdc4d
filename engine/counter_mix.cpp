#include <algorithm>
#include <cmath>

#include "engine/counter.h"
#include "engine/number_format.h"

namespace classes {

namespace {

// A part row's value as it counts towards the combined row.
double part(const Row* row, double Row::*field) {
    if (!row) return 0;
    const double v = row->*field;
    return (v == 0 || std::isnan(v)) ? 0 : v;
}

void zeroNaN(Row& r) {
    if (std::isnan(r.byhk)) r.byhk = 0;
    if (std::isnan(r.bylx)) r.bylx = 0;
    if (std::isnan(r.bybj)) r.bybj = 0;
}

}  // namespace

Combination Counter::mixCount(double sybj, double sylv, double syqs, double gjjbj, double gjjlv, double gjjqs,
                              int style, const NumberFormat& F) {
    Schedule S = style == 0 ? Cal::debj(sybj, sylv, syqs) : Cal::debx(sybj, sylv, syqs);
    Schedule G = style == 0 ? Cal::debj(gjjbj, gjjlv, gjjqs) : Cal::debx(gjjbj, gjjlv, gjjqs);

    Combination result;
    const double n = S.months > G.months ? S.months : G.months;
    if (n > 0) result.months.reserve(std::max(S.rows.size(), G.rows.size()));
    for (double i = 0; i < n; ++i) {
        const auto idx = static_cast<std::size_t>(i);
        Row* s = idx < S.rows.size() ? &S.rows[idx] : nullptr;
        Row* g = idx < G.rows.size() ? &G.rows[idx] : nullptr;
        if (s) zeroNaN(*s);
        if (g) zeroNaN(*g);
        Row c{part(s, &Row::byhk) + part(g, &Row::byhk), part(s, &Row::bylx) + part(g, &Row::bylx),
              part(s, &Row::bybj) + part(g, &Row::bybj), part(s, &Row::dkye) + part(g, &Row::dkye)};
        MonthTriple t{c, std::nullopt, std::nullopt};
        if (s) t.sy = *s;
        if (g) t.gjj = *g;
        result.months.push_back(t);
    }

    const double sFig[5] = {S.loan, S.total, S.interest, S.first, S.average};
    const double gFig[5] = {G.loan, G.total, G.interest, G.first, G.average};
    for (int e = 0; e < 5; ++e) {
        const double rs = toFen(sFig[e]);
        const double rg = toFen(gFig[e]);
        result.texts[e] = {F.format(rs + rg), F.format(rs), F.format(rg)};
    }
    return result;
}

}  // namespace classes
