#include "engine/counter.h"
#include "engine/tax_evaluation.h"
#include "engine/tax_table_2008.h"

namespace classes {

namespace {

// Which items of the table's lists, in the table's order, make the five lists read by
// position: the buyer's lists hold every item and the total, the others the amounts that
// depend on the purchase.
struct Positions {
    std::vector<const char*> items;  // none named: every item
    bool total;
};

const Positions kPositions[5] = {
    {{}, true},
    {{"businessTax", "contractStampDuty", "transactionFee"}, false},
    {{}, true},
    {{"deedTax", "contractStampDuty"}, true},
    {{"deedTax", "contractStampDuty"}, true},
};

TaxList positional(const TaxResult& result, const Positions& p) {
    TaxList list;
    if (p.items.empty())
        for (const TaxFigure& f : result.items) list.push_back(f.value);
    for (const char* key : p.items) {
        if (const TaxFigure* f = result.item(key))
            list.push_back(f->value);
        else
            list.emplace_back(std::nan(""));
    }
    if (p.total) list.emplace_back(result.total.value_or(std::nan("")));
    return list;
}

}  // namespace

Taxes Counter::sfCount(double mj, double dj) {
    Taxes taxes{computeEveryList(taxTable2008(), {{kTaxArea, mj}, {kTaxPrice, mj * dj}}), {}};
    for (std::size_t i = 0; i < taxes.lists.size() && i < taxes.results.size(); ++i)
        taxes.lists[i] = positional(taxes.results[i], kPositions[i]);
    return taxes;
}

}  // namespace classes
