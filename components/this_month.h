#pragma once
// The current calendar month, which dates the detail table's rows and fills the
// prepayment form's month fields. Tests put a fixed month in its place.

#include <functional>

namespace vnl {

struct YearMonth {
    int year = 0;
    int month = 0;  // 1-12

    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// The month of the system clock, or of the source a test installed.
YearMonth thisMonth();

// Replaces the clock for as long as it lives (tests only).
class ScopedThisMonth {
public:
    explicit ScopedThisMonth(YearMonth fixed);
    ~ScopedThisMonth();
    ScopedThisMonth(const ScopedThisMonth&) = delete;
    ScopedThisMonth& operator=(const ScopedThisMonth&) = delete;

private:
    std::function<YearMonth()> previous_;
};

}  // namespace vnl
