#pragma once
// The taxes and fees of a home purchase as the calculator has always computed them, on
// the rules in force from 2008-11-01 (docs/taxes.md: the sources, and the one rate mended).

#include "engine/tax_table.h"

namespace classes {

// The table's choices, whose options are numbered as the taxes form stores them.
inline constexpr char kPurchaseChoice[] = "purchase";  // 0 一手房 (new), 1 二手房 (second-hand)
inline constexpr char kHousingChoice[] = "housing";    // 0 普通居住用房, 1 非普通居住用房
inline constexpr char kSideChoice[] = "side";          // 0 买方 (buyer), 1 卖方 (seller); second-hand only

// Five lists: second-hand ordinary buyer, second-hand seller, second-hand non-ordinary
// buyer, new ordinary, new non-ordinary.
const TaxTable& taxTable2008();

}  // namespace classes
