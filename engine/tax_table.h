#pragma once
// Taxes and fees as data. A rule table names the choices a purchase makes, and for the
// cases those choices select, a list of items, each worked out in one of a few ways. The
// engine computes any table (engine/tax_evaluation.h), so a change in the law is a new
// table, not new code; the views show whatever items a table gives, by their names.

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace classes {

// Options by the key of their choice: {{"purchase", 1}, {"side", 0}}. As a condition (of
// a list or an item) it holds when each choice it names was given that option.
using TaxChoices = std::map<std::string, int>;
bool holds(const TaxChoices& condition, const TaxChoices& chosen);

// The quantities every purchase gives; a table may ask for more by other names.
inline constexpr char kTaxArea[] = "area";    // floor area, m²
inline constexpr char kTaxPrice[] = "price";  // the whole price, yuan

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct TaxTable {
    // A choice as the form offers it, its options in the form's words.
    struct Choice {
        std::string key;
        std::string label;
        std::vector<std::string> options;
        bool operator==(const Choice&) const = default;
    };
    // A rate for quantities up to and including `upTo`.
    struct Band {
        double upTo;
        double rate;
        bool operator==(const Band&) const = default;
    };
    // `rate` of a quantity: the price, the area (a fee per m²), another quantity of the
    // purchase, or an item earlier in the same list. With several bands the rate is that
    // of the first band reaching `measuredOn`, or of the last band when none does.
    struct Rate {
        std::string of;
        std::vector<Band> bands;
        std::string measuredOn;
        bool operator==(const Rate&) const = default;
    };
    // The same amount for every purchase.
    struct Fixed {
        double yuan;
        bool operator==(const Fixed&) const = default;
    };
    // A fee or a rule put in words; `counts` is what a total adds for it, if anything.
    struct Words {
        std::string text;
        std::optional<double> counts;
        bool operator==(const Words&) const = default;
    };
    using Amount = std::variant<Rate, Fixed, Words>;

    struct Item {
        std::string key;   // the tool's name for it: "deedTax"
        std::string name;  // as the calculator shows it: "契税"
        Amount amount;
        std::string unit = "元";  // of the amount; none for a rule in words
        std::string note;         // the case it covers, shown with it: "不满5年"
        TaxChoices when;          // the choices it needs besides its list's; none: always
        std::string help;         // a longer explanation the panel offers beside it
        bool operator==(const Item&) const = default;
    };
    // What a list adds up, in this order: the keys of its items, or all of them in list
    // order when none are named.
    struct Total {
        std::vector<std::string> of;
        bool operator==(const Total&) const = default;
    };
    struct List {
        std::string key;    // the tool's name for it: "secondHandSeller"
        std::string label;  // "二手房 卖方"
        TaxChoices when;    // the choices that select it
        std::vector<Item> items;
        std::optional<Total> total;
        bool operator==(const List&) const = default;
    };

    std::string name;  // where and when the rules hold, for the documents and the tool
    std::vector<Choice> choices;
    // A purchase takes the first list whose choices it made.
    std::vector<List> lists;
    // Rules stated only in words, which a summary of all the lists adds after them.
    std::vector<std::string> notes;

    bool operator==(const TaxTable&) const = default;
};

}  // namespace classes
