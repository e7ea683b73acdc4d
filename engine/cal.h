#pragma once
// Repayment schedules of one loan: equal principal (debj) and equal installment (debx).

#include <vector>

namespace classes {

// One month of a schedule, in yuan.
struct Row {
    double byhk;  // this month's payment
    double bylx;  // this month's interest
    double bybj;  // this month's principal
    double dkye;  // balance after this month
};

// The schedule result; its seven elements, in order, are the members below.
struct Schedule {
    double loan;      // 0: principal, exactly as passed
    double months;    // 1: number of months, exactly as passed
    double total;     // 2: total repayment
    double interest;  // 3: total interest
    double first;     // 4: first month's payment
    double average;   // 5: average monthly payment
    std::vector<Row> rows;  // 6: one row per month
};

class Cal {
public:
    Cal() = delete;

    // bj: principal in yuan; lv: annual rate as a fraction; ys: number of months.
    // No checks: the callers pass a positive principal, rate and whole number of months;
    // anything else yields whatever the arithmetic gives (NaN, infinity, no rows).
    static Schedule debj(double bj, double lv, double ys);
    static Schedule debx(double bj, double lv, double ys);

    // The single rounding hook of the schedules. It deliberately returns its argument:
    // the schedules keep full precision and the consumers round to fen.
    static constexpr double round(double val) { return val; }
};

}  // namespace classes
