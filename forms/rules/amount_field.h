#pragma once
// What a numeric field of a form does with each edit the user makes: a second "." puts
// the last accepted text back; otherwise the integer part is regrouped by three on
// every edit ("1000" shows as "1,000") and the fraction part, from the ".", is kept as
// typed, so that "12." and "3.50" can still be typed on.

#include <string>
#include <string_view>

#include "engine/value.h"

namespace classes {
class NumberFormat;
}

namespace vnl::forms {

// The field's text after the user's edit `edited`, given its last accepted text
// `oldVal`; it also becomes the new `oldVal`. Leading zeros of the integer part go,
// except one "0" where nothing else is left of the point ("00" gives "0", "05" gives
// "5", "00.5" gives "0.5"; ".5" stays as typed). A text that cannot be shown as a
// plain grouped number (more digits than a number holds, a value from 10^15 on, or a
// fraction below a millionth) keeps `oldVal` too; a text that is no number at all
// gives the empty text.
std::string amountFieldText(std::string_view edited, std::string_view oldVal);

// Why a paste into an amount field may not go in, empty when it may: `pasted` must be a
// plain number (grouping commas and the spaces around a copied figure allowed), since a
// field that dropped what it refuses would turn "1e5" into 15 and "-500" into 500; and
// `wouldBe`, the field's text with it, must be one the field can show.
std::string amountPasteRefusal(std::string_view pasted, std::string_view wouldBe);
inline constexpr char kPasteNotANumber[] = "只能粘贴数字";
inline constexpr char kPasteTooLarge[] = "数字太大，不能输入";
inline constexpr char kPasteNotAnAmount[] = "粘贴后不是有效的数字";

// The loan total of an area and a unit price as the forms store it (`zj`): their
// product times `ratio`, grouped in `format`'s symbols; the empty text when either is
// empty, not a number or still the state's initial number 0.
std::string loanTotalText(const classes::Value& mj, const classes::Value& dj, const classes::NumberFormat& format,
                          double ratio = 1);

}  // namespace vnl::forms
