#include "engine/cal.h"

#include <cmath>
#include <limits>

namespace classes {

namespace {

// The month loop runs "while i < ys"; the last month is i == ys - 1, which only a whole
// number of months has. Counting with an integer and handling the last month after the
// loop keeps the loop free of branches and of a floating-point counter.
struct Months {
    std::size_t count;  // iterations of "while i < ys"
    bool hasLast;       // whether the final iteration is the month i == ys - 1
};

Months months(double ys) {
    if (!(ys > 0)) return {0, false};
    const double n = std::ceil(ys);
    // A count no vector can hold makes the allocation fail instead of an undefined cast.
    if (!(n < 9e18)) return {std::numeric_limits<std::size_t>::max(), false};
    return {static_cast<std::size_t>(n), n == ys};
}

}  // namespace

Schedule Cal::debj(double bj, double lv, double ys) {
    const double m = lv / 12;
    const double p = bj / ys;
    double repaid = 0;
    double I = 0;
    const Months n = months(ys);
    Rows rows(n.count);      // left unfilled: every row is written below
    Row* out = rows.data();  // no call inside the loop: the running sums stay in registers
    const std::size_t body = n.hasLast ? n.count - 1 : n.count;
    for (std::size_t i = 0; i < body; ++i) {
        const double bylx = (bj - repaid) * m;
        const double bybj = p;
        const double byhk = p + bylx;
        repaid = repaid + bybj;
        const double dkye = bj - repaid;
        I = I + bylx;
        *out++ = Row{round(byhk), round(bylx), round(bybj), round(dkye)};
    }
    if (n.hasLast) {
        const double bylx = (bj - repaid) * m;
        const double bybj = p;
        const double byhk = p + bylx;
        repaid = repaid + bybj;
        I = I + bylx;
        *out++ = Row{round(byhk), round(bylx), round(bybj), round(0)};
    }
    return Schedule{bj, ys, round(I + p * ys), round(I), round(p + bj * m), round((I + p * ys) / ys), std::move(rows)};
}

Schedule Cal::debx(double bj, double lv, double ys) {
    const double m = lv / 12;
    // Two separate powers, evaluated in the order the figures are defined by.
    const double A = (bj * m) * std::pow(1 + m, ys) / (std::pow(1 + m, ys) - 1);
    double balance = bj;
    double I = 0;
    const Months n = months(ys);
    Rows rows(n.count);      // left unfilled: every row is written below
    Row* out = rows.data();  // no call inside the loop: the running sums stay in registers
    const std::size_t body = n.hasLast ? n.count - 1 : n.count;
    for (std::size_t i = 0; i < body; ++i) {
        const double byhk = A;
        const double bylx = balance * m;
        const double bybj = A - bylx;
        balance = balance - bybj;
        I = I + bylx;
        *out++ = Row{round(byhk), round(bylx), round(bybj), round(balance)};
    }
    if (n.hasLast) {
        // The last month takes the whole remaining balance; its interest is what is left of A.
        const double byhk = A;
        const double bylx = A - balance;
        const double bybj = balance;
        balance = balance - bybj;
        I = I + bylx;
        *out++ = Row{round(byhk), round(bylx), round(bybj), round(0)};
    }
    return Schedule{bj, ys, round(A * ys), round(I), round(A), round(A), std::move(rows)};
}

}  // namespace classes
