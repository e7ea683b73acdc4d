#pragma once
// Works out any rule table for a purchase.

#include <map>
#include <string>
#include <vector>

#include "engine/tax_result.h"
#include "engine/tax_table.h"

namespace classes {

// The quantities of a purchase by name (kTaxArea, kTaxPrice, or any other a table asks
// for) and the options chosen.
struct TaxPurchase {
    std::map<std::string, double> quantities;
    TaxChoices choices;
};

// The list the purchase's choices select, with the items that apply to them; a result
// with no items where no list is selected. Nothing is rounded. Without a quantity an item
// needs, the item and the total come out NaN, so a table can be laid out before any
// purchase is known.
TaxResult computeTaxes(const TaxTable& table, const TaxPurchase& purchase);

// Every list of the table, each for the choices that select it (an item that needs more
// choices than its list is left out), in the table's order.
std::vector<TaxResult> computeEveryList(const TaxTable& table, const std::map<std::string, double>& quantities);

}  // namespace classes
