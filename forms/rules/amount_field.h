#pragma once
// What a numeric field of a form does with each edit the user makes: a second "." puts
// the last accepted text back, and a text that does not end in "." or "0" is regrouped
// by three ("1234" shows as "1,234") so that "12." and "3.50" can still be typed on.

#include <string>
#include <string_view>

#include "engine/value.h"

namespace vnl::forms {

// The field's text after the user's edit `edited`, given its last accepted text
// `oldVal`; it also becomes the new `oldVal`. A text that cannot be shown as a plain
// grouped number (more digits than a number holds, or a value that would only write in
// exponent form, from 10^15 on) keeps `oldVal` too, rather than turning into "1e+15".
std::string amountFieldText(std::string_view edited, std::string_view oldVal);

// The loan total of an area and a unit price as the forms store it (`zj`): their
// product times `ratio`, grouped; the empty text when either is empty, not a number or
// still the state's initial number 0.
std::string loanTotalText(const classes::Value& mj, const classes::Value& dj, double ratio = 1);

}  // namespace vnl::forms
