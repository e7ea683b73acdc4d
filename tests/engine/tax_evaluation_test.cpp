// The engine on rule tables written here, none of them the calculator's: bands and their
// edges, rates of other quantities and of earlier items, fees in words, conditions, the
// order of a total, and what a missing quantity or choice gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/tax_evaluation.h"

namespace {

using classes::computeEveryList;
using classes::computeTaxes;
using classes::kNoLimit;
using classes::TaxTable;

TaxTable::Item item(const char* key, TaxTable::Amount amount, classes::TaxChoices when = {}) {
    return {.key = key, .name = key, .amount = std::move(amount), .unit = "元", .note = {}, .when = when, .help = {}};
}

TaxTable::Rate rate(const char* of, double r) { return {.of = of, .bands = {{kNoLimit, r}}, .measuredOn = {}}; }

double number(const classes::TaxResult& r, const char* key) {
    const classes::TaxFigure* f = r.item(key);
    return f && f->value.isNumber() ? f->value.number() : -1;
}

TEST(TaxEvaluation, ABandReachesUpToAndIncludingItsLimit) {
    TaxTable t;
    t.lists = {{.key = "l",
                .label = {},
                .when = {},
                .items = {item("tax", TaxTable::Rate{.of = classes::kTaxPrice,
                                                     .bands = {{50, 0.01}, {100, 0.02}, {kNoLimit, 0.03}},
                                                     .measuredOn = classes::kTaxArea})},
                .total = std::nullopt}};
    struct Case {
        double area, rate;
    };
    const double nan = std::nan("");
    // Beyond every band, or with no measure to compare, the last band applies.
    const Case cases[] = {{0, 0.01}, {49.99, 0.01}, {50, 0.01},   {50.01, 0.02},
                          {100, 0.02}, {100.5, 0.03}, {1e9, 0.03}, {nan, 0.03}};
    for (const Case& c : cases) {
        const classes::TaxResult r = computeTaxes(t, {{{classes::kTaxArea, c.area}, {classes::kTaxPrice, 1000}}, {}});
        EXPECT_DOUBLE_EQ(number(r, "tax"), 1000 * c.rate) << c.area;
    }
}

TEST(TaxEvaluation, RatesOfOtherQuantitiesAndEarlierItems) {
    TaxTable t;
    t.lists = {{.key = "seller",
                .label = {},
                .when = {},
                .items = {item("vat", rate(classes::kTaxPrice, 0.03 / 1.03)), item("surcharge", rate("vat", 0.12)),
                          item("gainTax", rate("originalPrice", 0.2)), item("perM2", rate(classes::kTaxArea, 3))},
                .total = std::nullopt}};
    const classes::TaxResult r = computeTaxes(
        t, {{{classes::kTaxArea, 80}, {classes::kTaxPrice, 1030000}, {"originalPrice", 500000}}, {}});
    EXPECT_DOUBLE_EQ(number(r, "vat"), 30000);
    EXPECT_DOUBLE_EQ(number(r, "surcharge"), 3600);
    EXPECT_DOUBLE_EQ(number(r, "gainTax"), 100000);
    EXPECT_DOUBLE_EQ(number(r, "perM2"), 240);
}

TEST(TaxEvaluation, TotalsAddAmountsAndWhatWordsCountInTheOrderGiven) {
    TaxTable t;
    const std::vector<TaxTable::Item> items = {
        item("a", TaxTable::Fixed{0.1}),
        item("b", TaxTable::Fixed{0.2}),
        item("c", TaxTable::Fixed{0.3}),
        item("fee", TaxTable::Words{"0.4元/套 or 0.8元/套", 0.4}),
        item("rule", TaxTable::Words{"20% of the gain", std::nullopt}),
    };
    t.lists = {
        {.key = "listed", .label = {}, .when = {{"order", 0}}, .items = items, .total = TaxTable::Total{}},
        {.key = "given",
         .label = {},
         .when = {{"order", 1}},
         .items = items,
         .total = TaxTable::Total{{"fee", "c", "b", "a"}}},
        {.key = "slip", .label = {}, .when = {{"order", 2}}, .items = items, .total = TaxTable::Total{{"a", "nothing"}}},
    };
    // Binary fractions do not add up the same in every order: the total is the sum the
    // table asks for, to the last bit, not rounded.
    const double listed = 0.1 + 0.2 + 0.3 + 0.4, given = 0.4 + 0.3 + 0.2 + 0.1;
    ASSERT_NE(listed, given);
    EXPECT_EQ(computeTaxes(t, {{}, {{"order", 0}}}).total, listed);
    EXPECT_EQ(computeTaxes(t, {{}, {{"order", 1}}}).total, given);
    EXPECT_TRUE(std::isnan(*computeTaxes(t, {{}, {{"order", 2}}}).total)) << "a total of an item the list lacks";

    const classes::TaxResult r = computeTaxes(t, {{}, {{"order", 0}}});
    EXPECT_TRUE(r.item("fee")->isAmount());
    EXPECT_FALSE(r.item("rule")->isAmount());
    EXPECT_EQ(r.item("rule")->value, classes::Value("20% of the gain"));
}

TEST(TaxEvaluation, ChoicesSelectTheFirstListThatFitsAndItsItems) {
    TaxTable t;
    t.lists = {
        {.key = "seller",
         .label = {},
         .when = {{"side", 1}},
         .items = {item("vat", rate(classes::kTaxPrice, 0.05), {{"held", 0}}), item("fee", TaxTable::Fixed{10})},
         .total = TaxTable::Total{}},
        {.key = "anyone", .label = {}, .when = {}, .items = {item("fee", TaxTable::Fixed{20})}, .total = std::nullopt},
    };
    const std::map<std::string, double> price{{classes::kTaxPrice, 1000}};
    const classes::TaxResult recent = computeTaxes(t, {price, {{"side", 1}, {"held", 0}}});
    EXPECT_EQ(recent.key, "seller");
    EXPECT_DOUBLE_EQ(number(recent, "vat"), 50);
    EXPECT_DOUBLE_EQ(*recent.total, 60);

    const classes::TaxResult longHeld = computeTaxes(t, {price, {{"side", 1}, {"held", 1}}});
    EXPECT_EQ(longHeld.item("vat"), nullptr);
    EXPECT_DOUBLE_EQ(*longHeld.total, 10) << "the total of the items that apply";
    EXPECT_EQ(computeTaxes(t, {price, {{"side", 0}}}).key, "anyone");

    // Every list for its own choices: an item that needs more is left out.
    const std::vector<classes::TaxResult> every = computeEveryList(t, price);
    ASSERT_EQ(every.size(), 2u);
    EXPECT_EQ(every[0].items.size(), 1u);
    EXPECT_EQ(classes::selectResult(every, {{"side", 1}}), &every[0]);
    EXPECT_EQ(classes::selectResult(every, {}), &every[1]);

    TaxTable sellersOnly = t;
    sellersOnly.lists.pop_back();
    const classes::TaxResult none = computeTaxes(sellersOnly, {price, {}});
    EXPECT_TRUE(none.key.empty());
    EXPECT_TRUE(none.items.empty());
    EXPECT_FALSE(none.total.has_value());
}

TEST(TaxEvaluation, WithoutItsQuantitiesATableStillGivesItsNamesFeesAndWords) {
    TaxTable t;
    t.lists = {{.key = "l",
                .label = "买方",
                .when = {},
                .items = {item("tax", rate(classes::kTaxPrice, 0.01)), item("fee", TaxTable::Fixed{80}),
                          item("words", TaxTable::Words{"5元/本", 5}),
                          item("exempt", TaxTable::Rate{.of = classes::kTaxPrice,
                                                        .bands = {{90, 0}, {kNoLimit, 0.01}},
                                                        .measuredOn = classes::kTaxArea})},
                .total = TaxTable::Total{}}};
    const classes::TaxResult blank = computeTaxes(t, {});
    ASSERT_EQ(blank.items.size(), 4u);
    EXPECT_EQ(blank.label, "买方");
    EXPECT_TRUE(std::isnan(blank.items[0].value.number()));
    EXPECT_EQ(blank.items[1].value, classes::Value(80.0));
    EXPECT_EQ(blank.items[2].value, classes::Value("5元/本"));
    EXPECT_TRUE(std::isnan(*blank.total));

    // An exempt band is exempt whatever the price, even one past every limit.
    const double inf = std::numeric_limits<double>::infinity();
    const classes::TaxResult r = computeTaxes(t, {{{classes::kTaxArea, 50}, {classes::kTaxPrice, inf}}, {}});
    EXPECT_EQ(number(r, "exempt"), 0);
}

}  // namespace
