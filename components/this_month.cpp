#include "components/this_month.h"

#include <QDate>
#include <utility>

namespace vnl {

namespace {

YearMonth fromClock() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month()};
}

std::function<YearMonth()>& source() {
    static std::function<YearMonth()> current = fromClock;
    return current;
}

}  // namespace

YearMonth thisMonth() { return source()(); }

ScopedThisMonth::ScopedThisMonth(YearMonth fixed) : previous_(std::exchange(source(), [fixed] { return fixed; })) {}

ScopedThisMonth::~ScopedThisMonth() { source() = std::move(previous_); }

}  // namespace vnl
