#pragma once
// Repayment schedules of one loan: equal principal (debj) and equal installment (debx).

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace classes {

// One month of a schedule, in yuan.
struct Row {
    double byhk;  // this month's payment
    double bylx;  // this month's interest
    double bybj;  // this month's principal
    double dkye;  // balance after this month
};

// Allocates like std::allocator but leaves elements default-initialised when created
// without a value: a schedule's rows are written once each, so zero-filling them
// first would only cost time.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using Rows = std::vector<Row, UninitialisedAllocator<Row>>;

// The schedule result; its seven elements, in order, are the members below.
struct Schedule {
    double loan;      // 0: principal, exactly as passed
    double months;    // 1: number of months, exactly as passed
    double total;     // 2: total repayment
    double interest;  // 3: total interest
    double first;     // 4: first month's payment
    double average;   // 5: average monthly payment
    Rows rows;        // 6: one row per month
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
