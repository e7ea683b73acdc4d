#pragma once
// Taxes and fees of a second-hand home, buyer's side: its items as cells filled with the
// result, but those in words, printed with the amount the total counts for them, and the
// total.

#include "engine/tax_table_2008.h"
#include "results/sf_out.h"

namespace vnl {

class sf1 : public sfOut {
public:
    static constexpr double kHeight = 244;

    explicit sf1(PtSource pt = {}, const classes::TaxTable& table = classes::taxTable2008());
};

}  // namespace vnl
