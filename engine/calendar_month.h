#pragma once
// A month of the calendar, as loans count them: the first repayment month, the month of
// a prepayment, a loan's last month. Months are also counted from year 0 (year × 12 +
// month − 1), so that "n months on" is plain addition.

#include <string>

namespace classes {

struct CalendarMonth {
    int year = 0;
    int month = 1;  // 1-12

    static constexpr CalendarMonth fromIndex(long index) {
        const long year = index >= 0 ? index / 12 : -((-index + 11) / 12);
        return {static_cast<int>(year), static_cast<int>(index - year * 12 + 1)};
    }
    constexpr long index() const { return long(year) * 12 + month - 1; }
    constexpr CalendarMonth plus(long months) const { return fromIndex(index() + months); }
    // Months from `earlier` to this one (negative when this one comes first).
    constexpr long since(CalendarMonth earlier) const { return index() - earlier.index(); }

    friend constexpr bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};

// How a month reads wherever a loan's month is shown: 2027年12月, no leading zeros.
inline std::string monthText(CalendarMonth month) {
    return std::to_string(month.year) + "年" + std::to_string(month.month) + "月";
}

}  // namespace classes
