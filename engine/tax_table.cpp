#include "engine/tax_table.h"

namespace classes {

bool holds(const TaxChoices& condition, const TaxChoices& chosen) {
    for (const auto& [choice, option] : condition) {
        const auto it = chosen.find(choice);
        if (it == chosen.end() || it->second != option) return false;
    }
    return true;
}

}  // namespace classes
