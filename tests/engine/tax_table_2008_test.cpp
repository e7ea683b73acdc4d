// The table of 2008 worked out by the engine: the worked examples, the small-home edge at
// 90 m², which list each case of the form takes, and a table that holds together.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/tax_evaluation.h"
#include "engine/tax_table_2008.h"

namespace {

using classes::computeTaxes;
using classes::TaxChoices;
using classes::taxTable2008;

const TaxChoices kOrdinaryBuyer{{classes::kPurchaseChoice, 1}, {classes::kSideChoice, 0}, {classes::kHousingChoice, 0}};
const TaxChoices kNonOrdinaryBuyer{
    {classes::kPurchaseChoice, 1}, {classes::kSideChoice, 0}, {classes::kHousingChoice, 1}};
const TaxChoices kSeller{{classes::kPurchaseChoice, 1}, {classes::kSideChoice, 1}, {classes::kHousingChoice, 0}};
const TaxChoices kNewOrdinary{{classes::kPurchaseChoice, 0}, {classes::kHousingChoice, 0}};
const TaxChoices kNewNonOrdinary{{classes::kPurchaseChoice, 0}, {classes::kHousingChoice, 1}};

classes::TaxResult compute(double area, double unitPrice, const TaxChoices& choices) {
    return computeTaxes(taxTable2008(),
                        {{{classes::kTaxArea, area}, {classes::kTaxPrice, area * unitPrice}}, choices});
}

TEST(TaxTable2008, WorkedExamplesAndTheSmallHomeEdge) {
    struct Case {
        const char* what;
        double area, unitPrice;
        TaxChoices choices;
        std::vector<std::pair<const char*, double>> amounts;
        std::optional<double> total;
    };
    const Case cases[] = {
        // 100 m² at 10,000 yuan: price 1,000,000.
        {"buyer 100", 100, 10000, kOrdinaryBuyer,
         {{"deedTax", 15000}, {"contractStampDuty", 500}, {"transactionFee", 250}, {"transferRegistrationFee", 80},
          {"mapFee", 25}},
         15960},
        {"seller 100", 100, 10000, kSeller,
         {{"businessTax", 55500}, {"contractStampDuty", 500}, {"transactionFee", 250}},
         std::nullopt},
        {"non-ordinary buyer 100", 100, 10000, kNonOrdinaryBuyer,
         {{"deedTax", 30000}, {"contractStampDuty", 500}, {"transactionFee", 250}},
         30960},
        {"new 100", 100, 10000, kNewOrdinary,
         {{"deedTax", 15000}, {"contractStampDuty", 300}, {"advanceNoticeRegistrationFee", 50}},
         15880},
        {"new non-ordinary 100", 100, 10000, kNewNonOrdinary, {{"deedTax", 30000}, {"contractStampDuty", 300}}, 30880},
        // Exactly 90 m² is a small home: deed tax 1 % of 900,000, no stamp duty; the
        // seller's business tax has no area rule.
        {"buyer 90", 90, 10000, kOrdinaryBuyer, {{"deedTax", 9000}, {"contractStampDuty", 0}, {"transactionFee", 225}},
         9000 + 225 + 80 + 100 + 25 + 5},
        {"seller 90", 90, 10000, kSeller, {{"businessTax", 49950}, {"contractStampDuty", 0}, {"transactionFee", 225}},
         std::nullopt},
        {"non-ordinary buyer 90", 90, 10000, kNonOrdinaryBuyer, {{"deedTax", 9000}, {"contractStampDuty", 0}}, 9435},
        {"new 90", 90, 10000, kNewOrdinary, {{"deedTax", 9000}, {"contractStampDuty", 0}}, 9000 + 580},
        {"new non-ordinary 90", 90, 10000, kNewNonOrdinary, {{"deedTax", 9000}}, 9580},
        // 90.01 m² is not: price 900,100.
        {"buyer 90.01", 90.01, 10000, kOrdinaryBuyer,
         {{"deedTax", 13501.5}, {"contractStampDuty", 450.05}, {"transactionFee", 225.025}},
         13501.5 + 450.05 + 225.025 + 210},
        {"new non-ordinary 90.01", 90.01, 10000, kNewNonOrdinary, {{"deedTax", 27003}, {"contractStampDuty", 270.03}},
         27003 + 270.03 + 580},
        {"seller 50", 50, 10000, kSeller, {{"businessTax", 27750}}, std::nullopt},
        // Nothing bought: the fixed fees remain.
        {"buyer 0", 0, 10000, kOrdinaryBuyer, {{"deedTax", 0}, {"transactionFee", 0}}, 210},
        {"new 0", 0, 10000, kNewOrdinary, {{"deedTax", 0}}, 580},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const classes::TaxResult r = compute(c.area, c.unitPrice, c.choices);
        for (const auto& [key, yuan] : c.amounts) {
            const classes::TaxFigure* f = r.item(key);
            ASSERT_NE(f, nullptr) << key;
            ASSERT_TRUE(f->value.isNumber()) << key;
            EXPECT_DOUBLE_EQ(f->value.number(), yuan) << key;
        }
        ASSERT_EQ(r.total.has_value(), c.total.has_value());
        if (c.total) {
            EXPECT_DOUBLE_EQ(*r.total, *c.total);
        }
    }
}

TEST(TaxTable2008, TheBuyersFeesInWordsCountAsTheirLowerAmount) {
    const classes::TaxResult r = compute(100, 10000, kOrdinaryBuyer);
    const classes::TaxFigure* mortgage = r.item("mortgageRegistrationFee");
    const classes::TaxFigure* stamp = r.item("titleCertificateStampDuty");
    ASSERT_TRUE(mortgage && stamp);
    EXPECT_EQ(mortgage->value, classes::Value("公积金贷款:100元/套;组合贷款或其它贷款:200元/套"));
    EXPECT_EQ(mortgage->counts, 100);
    EXPECT_EQ(stamp->value, classes::Value("5元/本"));
    EXPECT_EQ(stamp->counts, 5);
}

TEST(TaxTable2008, EveryCaseOfTheFormTakesItsList) {
    struct Case {
        int purchase, side, housing;
        const char* list;
    };
    // A new home is bought, never sold, here: the side does not matter.
    const Case cases[] = {
        {1, 0, 0, "secondHandOrdinaryBuyer"}, {1, 0, 1, "secondHandNonOrdinaryBuyer"},
        {1, 1, 0, "secondHandSeller"},        {1, 1, 1, "secondHandSeller"},
        {0, 0, 0, "newOrdinary"},             {0, 1, 0, "newOrdinary"},
        {0, 0, 1, "newNonOrdinary"},          {0, 1, 1, "newNonOrdinary"},
    };
    for (const Case& c : cases) {
        const TaxChoices choices{
            {classes::kPurchaseChoice, c.purchase}, {classes::kSideChoice, c.side}, {classes::kHousingChoice, c.housing}};
        EXPECT_EQ(compute(100, 10000, choices).key, c.list) << c.purchase << c.side << c.housing;
    }
    // The seller's rules follow the kind of home; the amounts do not.
    TaxChoices nonOrdinarySeller = kSeller;
    nonOrdinarySeller[classes::kHousingChoice] = 1;
    const classes::TaxResult ordinary = compute(100, 10000, kSeller), nonOrdinary = compute(100, 10000, nonOrdinarySeller);
    EXPECT_EQ(ordinary.item("incomeTaxOnPrice")->value, classes::Value("2.售价×1%"));
    EXPECT_EQ(nonOrdinary.item("incomeTaxOnPrice")->value, classes::Value("2.售价×2%"));
    EXPECT_EQ(ordinary.item("businessTax")->value, nonOrdinary.item("businessTax")->value);
}

// Conditions name the table's own choices and options, each case's items have keys of
// their own, and a total adds only items its list has: a slip in the data shows here,
// not as an empty cell on a panel.
TEST(TaxTable2008, HoldsTogether) {
    const classes::TaxTable& table = taxTable2008();
    auto expectDeclared = [&](const TaxChoices& when, const std::string& where) {
        for (const auto& [choice, option] : when) {
            bool found = false;
            for (const classes::TaxTable::Choice& c : table.choices)
                if (c.key == choice) {
                    found = true;
                    EXPECT_TRUE(option >= 0 && option < static_cast<int>(c.options.size())) << where << ": " << choice;
                }
            EXPECT_TRUE(found) << where << ": no choice " << choice;
        }
    };
    for (const classes::TaxTable::List& list : table.lists) {
        expectDeclared(list.when, list.key);
        for (const classes::TaxTable::Item& item : list.items) expectDeclared(item.when, list.key + "." + item.key);
    }
    for (int purchase : {0, 1})
        for (int side : {0, 1})
            for (int housing : {0, 1}) {
                const classes::TaxResult r = compute(100, 10000,
                                                     {{classes::kPurchaseChoice, purchase},
                                                      {classes::kSideChoice, side},
                                                      {classes::kHousingChoice, housing}});
                SCOPED_TRACE(r.key);
                std::set<std::string> keys;
                for (const classes::TaxFigure& f : r.items) EXPECT_TRUE(keys.insert(f.key).second) << f.key;
                if (r.total) {
                    EXPECT_FALSE(std::isnan(*r.total));
                }
            }
}

}  // namespace
