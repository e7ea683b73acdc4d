#pragma once
// Which tax panel a calculation needs, and making it in the result tab bar's slot.

#include <string>

#include "engine/tax_table_2008.h"
#include "results/sf_out.h"

namespace vnl {

enum class SfLayout { sf1, sf2, sf3, sf4 };

// From the taxes form's choices: ys 0 new / 1 second-hand, mf 0 buyer / 1 seller (only
// asked for second-hand homes), pt 0 ordinary / 1 non-ordinary.
SfLayout sfLayout(int ys, int mf, int pt);

// Creates the panel for `layout` as `name` at `depth` of `slot`, replacing what was
// there; it then owns the registry name "sfOut". `pt` is read when a result arrives. The
// panel lays out the list `table` gives its case.
sfOut& createSf(surface::DisplayObject& slot, std::string name, int depth, SfLayout layout, sfOut::PtSource pt = {},
                const classes::TaxTable& table = classes::taxTable2008());

}  // namespace vnl
