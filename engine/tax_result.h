#pragma once
// A rule table worked out for one purchase: the items of the list that applies, each with
// its name, amount or words, and unit, so that a view shows them without knowing the rules.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tax_table.h"
#include "engine/value.h"

namespace classes {

struct TaxFigure {
    std::string key;
    std::string name;
    // Yuan, unrounded (NaN where the purchase lacks a quantity the item needs), or the
    // item's words.
    Value value;
    std::string unit;
    std::string note;
    std::optional<double> counts;  // for words: what the total adds for them
    std::string help;

    // An amount, in figures or in words that stand for one, rather than a rule in words.
    bool isAmount() const { return value.isNumber() || counts.has_value(); }
    bool operator==(const TaxFigure&) const = default;
};

struct TaxResult {
    std::string key;
    std::string label;
    TaxChoices when;  // the choices that selected the list
    std::vector<TaxFigure> items;
    std::optional<double> total;  // none where the list has no total

    // The item `key`, or nullptr.
    const TaxFigure* item(std::string_view key) const {
        for (const TaxFigure& f : items)
            if (f.key == key) return &f;
        return nullptr;
    }
    bool operator==(const TaxResult&) const = default;
};

// The first of `results` whose list `chosen` selects, or nullptr.
inline const TaxResult* selectResult(const std::vector<TaxResult>& results, const TaxChoices& chosen) {
    for (const TaxResult& r : results)
        if (holds(r.when, chosen)) return &r;
    return nullptr;
}

}  // namespace classes
