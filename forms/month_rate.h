#pragma once
// The commercial rate period in force in a month, as the prepayment form picks it when
// the user chooses the month of the first repayment. Rate list labels begin with the
// period's year, a point and its month ("2007.8.22上限"), which gives each item a month
// key such as 200708.

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "rates/lv_types.h"

namespace vnl::forms {

// The month key of a text: the digits before the first "." (the year) followed by the
// month after it, padded to two digits ("2006.6." gives 200606, "2026.11." 202611).
// None when the text has no "." or no year and month there.
std::optional<int> strToNum(const QString& str);

// The band rates [short, long, middle] of an item as a rate field carries them. A period
// without a middle-band rate had one rate for up to 5 years: its short-band rate stands
// in, as it does when such a row is picked from the rate table. Any other band the item
// lacks is the empty text.
std::vector<std::string> bandRates(const rates::RateItem& item);

// The band rates to take for the month with key `date` from the commercial list (newest
// period first). Before 200709 a period's lower (or benchmark) item is taken, from then
// on the item after it; a period of one level (its label without a level word) is its
// own item. Items without a month key are skipped; a pick past the end of the list takes
// the last item. None when the list has no item with a month key.
std::optional<std::vector<std::string>> monthRates(const rates::RateList& list, int date);

}  // namespace vnl::forms
