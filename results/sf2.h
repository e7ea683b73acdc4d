#pragma once
// Taxes and fees of a second-hand home, seller's side, in two variants: the ordinary home
// (layout sf2) and the non-ordinary one (layout sf3), whose lists differ only in the rules
// put in words; both show the same three computed amounts and no total.

#include "engine/tax_table_2008.h"
#include "results/sf_out.h"

namespace vnl {

class sf2 : public sfOut {
public:
    static constexpr double kHeight = 200;

    // nonOrdinary: the sf3 variant.
    explicit sf2(bool nonOrdinary = false, const classes::TaxTable& table = classes::taxTable2008());
};

}  // namespace vnl
