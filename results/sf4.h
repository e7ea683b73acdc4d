#pragma once
// Taxes and fees of a new home: the fees the same for every purchase printed on the panel,
// the taxes computed, and the total. The printed amounts stay covered until a result is
// shown, so the panel made at start-up shows an empty list.

#include "engine/tax_table_2008.h"
#include "results/sf_out.h"

namespace vnl {

class sf4 : public sfOut {
public:
    static constexpr double kHeight = 244;

    explicit sf4(PtSource pt = {}, const classes::TaxTable& table = classes::taxTable2008());

    void show(const classes::TaxResult& result) override;

private:
    surface::DisplayObject* whiteblock_ = nullptr;
};

}  // namespace vnl
