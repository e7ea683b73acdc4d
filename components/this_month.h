#pragma once
// The calendar month, which dates the detail table's rows and fills the prepayment
// form's month fields. The session hands it out (Session::thisMonth), so that a test can
// fix it for its own stage.

namespace vnl {

struct YearMonth {
    int year = 0;
    int month = 0;  // 1-12

    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// The month of the system clock.
YearMonth systemMonth();

}  // namespace vnl
