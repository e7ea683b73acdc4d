#include "engine/tax_evaluation.h"

#include <cmath>
#include <variant>

namespace classes {

namespace {

const double kNaN = std::nan("");

class ListEvaluation {
public:
    ListEvaluation(const TaxTable::List& list, const std::map<std::string, double>& quantities,
                   const TaxChoices& chosen)
        : list_(list), quantities_(quantities), chosen_(chosen) {}

    TaxResult result() {
        TaxResult r{.key = list_.key, .label = list_.label, .when = list_.when, .items = {}, .total = std::nullopt};
        for (const TaxTable::Item& item : list_.items) {
            if (!holds(item.when, chosen_)) continue;
            r.items.push_back(figure(item, r.items));
        }
        if (list_.total) r.total = total(*list_.total, r);
        return r;
    }

private:
    // An earlier item of the list by its key, else a quantity of the purchase.
    double quantity(const std::string& name, const std::vector<TaxFigure>& earlier) const {
        for (const TaxFigure& f : earlier)
            if (f.key == name) return f.value.isNumber() ? f.value.number() : kNaN;
        const auto it = quantities_.find(name);
        return it == quantities_.end() ? kNaN : it->second;
    }

    double amount(const TaxTable::Rate& rate, const std::vector<TaxFigure>& earlier) const {
        if (rate.bands.empty()) return kNaN;
        const TaxTable::Band* band = &rate.bands.back();
        if (rate.bands.size() > 1) {
            const double measure = quantity(rate.measuredOn, earlier);
            for (const TaxTable::Band& b : rate.bands)
                if (measure <= b.upTo) {
                    band = &b;
                    break;
                }
        }
        // Exempt is exempt, whatever the quantity.
        if (band->rate == 0) return 0;
        return quantity(rate.of, earlier) * band->rate;
    }

    TaxFigure figure(const TaxTable::Item& item, const std::vector<TaxFigure>& earlier) const {
        TaxFigure f{.key = item.key,
                    .name = item.name,
                    .value = kNaN,
                    .unit = item.unit,
                    .note = item.note,
                    .counts = std::nullopt,
                    .help = item.help};
        if (const auto* rate = std::get_if<TaxTable::Rate>(&item.amount)) {
            f.value = amount(*rate, earlier);
        } else if (const auto* fixed = std::get_if<TaxTable::Fixed>(&item.amount)) {
            f.value = fixed->yuan;
        } else {
            const auto& words = std::get<TaxTable::Words>(item.amount);
            f.value = words.text;
            f.counts = words.counts;
        }
        return f;
    }

    // Added in the order the table gives: the figures are defined by the order of the
    // additions, not only by the items added.
    static double total(const TaxTable::Total& rule, const TaxResult& r) {
        double sum = 0;
        auto add = [&sum](const TaxFigure& f) {
            if (f.value.isNumber())
                sum += f.value.number();
            else if (f.counts)
                sum += *f.counts;
        };
        if (rule.of.empty()) {
            for (const TaxFigure& f : r.items) add(f);
            return sum;
        }
        for (const std::string& key : rule.of) {
            const TaxFigure* f = r.item(key);
            if (!f) return kNaN;
            add(*f);
        }
        return sum;
    }

    const TaxTable::List& list_;
    const std::map<std::string, double>& quantities_;
    const TaxChoices& chosen_;
};

}  // namespace

TaxResult computeTaxes(const TaxTable& table, const TaxPurchase& purchase) {
    for (const TaxTable::List& list : table.lists)
        if (holds(list.when, purchase.choices)) return ListEvaluation(list, purchase.quantities, purchase.choices).result();
    return {};
}

std::vector<TaxResult> computeEveryList(const TaxTable& table, const std::map<std::string, double>& quantities) {
    std::vector<TaxResult> out;
    out.reserve(table.lists.size());
    for (const TaxTable::List& list : table.lists) out.push_back(ListEvaluation(list, quantities, list.when).result());
    return out;
}

}  // namespace classes
