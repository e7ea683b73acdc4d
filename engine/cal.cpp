#include "engine/cal.h"

#include <cmath>

namespace classes {

namespace {

std::vector<Row> reserveRows(double ys) {
    std::vector<Row> rows;
    if (ys > 0 && ys < 1e7) rows.reserve(static_cast<std::size_t>(std::ceil(ys)));
    return rows;
}

}  // namespace

Schedule Cal::debj(double bj, double lv, double ys) {
    const double m = lv / 12;
    const double p = bj / ys;
    double repaid = 0;
    double I = 0;
    std::vector<Row> rows = reserveRows(ys);
    for (double i = 0; i < ys; ++i) {
        const double bylx = (bj - repaid) * m;
        const double bybj = p;
        const double byhk = p + bylx;
        repaid = repaid + bybj;
        const double dkye = (i == ys - 1) ? 0 : bj - repaid;
        I = I + bylx;
        rows.push_back(Row{round(byhk), round(bylx), round(bybj), round(dkye)});
    }
    return Schedule{bj, ys, round(I + p * ys), round(I), round(p + bj * m), round((I + p * ys) / ys),
                    std::move(rows)};
}

Schedule Cal::debx(double bj, double lv, double ys) {
    const double m = lv / 12;
    // Two separate powers, evaluated in the order the figures are defined by.
    const double A = (bj * m) * std::pow(1 + m, ys) / (std::pow(1 + m, ys) - 1);
    double balance = bj;
    double I = 0;
    std::vector<Row> rows = reserveRows(ys);
    for (double i = 0; i < ys; ++i) {
        const bool last = (i == ys - 1);
        const double byhk = A;
        double bylx;
        double bybj;
        if (!last) {
            bylx = balance * m;
            bybj = A - bylx;
        } else {
            bylx = A - balance;
            bybj = balance;
        }
        balance = balance - bybj;
        I = I + bylx;
        const double dkye = last ? 0 : balance;
        rows.push_back(Row{round(byhk), round(bylx), round(bybj), round(dkye)});
    }
    return Schedule{bj, ys, round(A * ys), round(I), round(A), round(A), std::move(rows)};
}

}  // namespace classes
