#include "engine/tax_table_2008.h"

namespace classes {

namespace {

// Homes of this many square metres or less take the small-home rates.
constexpr double kSmallHome = 90;

// A rate of the price, one for small homes and one for the rest.
TaxTable::Rate ofPrice(double smallHome, double otherwise) {
    return {.of = kTaxPrice, .bands = {{kSmallHome, smallHome}, {kNoLimit, otherwise}}, .measuredOn = kTaxArea};
}

TaxTable::Rate ofPrice(double rate) { return {.of = kTaxPrice, .bands = {{kNoLimit, rate}}, .measuredOn = {}}; }

TaxTable::Rate perSquareMetre(double yuan) { return {.of = kTaxArea, .bands = {{kNoLimit, yuan}}, .measuredOn = {}}; }

TaxTable::Item item(const char* key, const char* name, TaxTable::Amount amount, const char* unit = "元") {
    return {.key = key, .name = name, .amount = std::move(amount), .unit = unit, .note = {}, .when = {}, .help = {}};
}

// 财税〔2008〕137号, in force from 2008-11-01: 1 % for a home of 90 m² or less.
constexpr double kSmallHomeDeed = 0.01;

std::vector<TaxTable::Item> buyerItems(double deedRate) {
    return {
        item("deedTax", "契税", ofPrice(kSmallHomeDeed, deedRate)),
        item("contractStampDuty", "合同印花税", ofPrice(0, 0.0005)),
        item("transactionFee", "交易手续费", perSquareMetre(2.5)),
        item("transferRegistrationFee", "转移登记费", TaxTable::Fixed{80}),
        // The fee depends on the loan, which this calculator does not ask about: the
        // total counts the provident-fund loan's.
        item("mortgageRegistrationFee", "抵押登记费",
             TaxTable::Words{"公积金贷款:100元/套;组合贷款或其它贷款:200元/套", 100}, "元/套"),
        item("mapFee", "配图费", TaxTable::Fixed{25}),
        item("titleCertificateStampDuty", "权证印花税", TaxTable::Words{"5元/本", 5}, "元/本"),
    };
}

std::vector<TaxTable::Item> newHomeItems(double deedRate) {
    return {
        item("advanceNoticeRegistrationFee", "预告登记费", TaxTable::Fixed{50}, "元/套"),
        item("mortgageLoanRegistrationFee", "抵押贷款登记费", TaxTable::Fixed{200}, "元/套"),
        item("deedTax", "契税", ofPrice(kSmallHomeDeed, deedRate)),
        item("contractStampDuty", "合同印花税", ofPrice(0, 0.0003)),
        item("titleCertificateStampDuty", "权证印花税", TaxTable::Fixed{5}),
        item("mapRecordFee", "图籍费", TaxTable::Fixed{25}),
        item("propertyCertificateRegistrationFee", "产证登记费", TaxTable::Fixed{100}),
        item("propertyCertificateAgencyFee", "产证代办费", TaxTable::Fixed{200}),
    };
}

// The two taxes themselves first, then the fees: the total has always been added so.
const TaxTable::Total kNewHomeTotal{{"deedTax", "contractStampDuty", "advanceNoticeRegistrationFee",
                                     "mortgageLoanRegistrationFee", "titleCertificateStampDuty", "mapRecordFee",
                                     "propertyCertificateRegistrationFee", "propertyCertificateAgencyFee"}};

const char kIncomeTaxHelp[] = "不能正确计算房屋原值和应纳税额的，在住房转让收入1%-3%的幅度内确定。";

// The seller's business tax depends on the years the home was held and the income tax on
// what can be deducted, neither of which the form asks: both are stated as rules, and
// only the business tax of a home held under five years is an amount.
std::vector<TaxTable::Item> sellerItems() {
    auto ordinary = [](TaxTable::Item i) {
        i.when = {{kHousingChoice, 0}};
        return i;
    };
    auto nonOrdinary = [](TaxTable::Item i) {
        i.when = {{kHousingChoice, 1}};
        return i;
    };
    auto noted = [](TaxTable::Item i, const char* note) {
        i.note = note;
        return i;
    };
    auto helped = [](TaxTable::Item i) {
        i.help = kIncomeTaxHelp;
        return i;
    };
    return {
        ordinary(noted(item("businessTaxAfterFiveYears", "营业税", TaxTable::Words{"0", {}}), "满5年")),
        nonOrdinary(noted(item("businessTaxAfterFiveYears", "营业税",
                               TaxTable::Words{"（出售价-购入价）×5.55%（满5年）", {}}, ""),
                          "满5年")),
        noted(item("businessTax", "营业税", ofPrice(0.0555)), "不满5年"),
        item("incomeTaxOnGain", "所得税", TaxTable::Words{"1.（售价-个人所得税可扣除项目）×20%\u3000", {}}, ""),
        ordinary(helped(item("incomeTaxOnPrice", "所得税", TaxTable::Words{"2.售价×1%", {}}, ""))),
        nonOrdinary(helped(item("incomeTaxOnPrice", "所得税", TaxTable::Words{"2.售价×2%", {}}, ""))),
        item("contractStampDuty", "合同印花税", ofPrice(0, 0.0005)),
        item("transactionFee", "交易手续费", perSquareMetre(2.5)),
    };
}

TaxTable make() {
    TaxTable t;
    t.name = "2008年";
    t.choices = {{kPurchaseChoice, "房屋", {"一手房", "二手房"}},
                 {kHousingChoice, "住房类型", {"普通居住用房", "非普通居住用房"}},
                 {kSideChoice, "买卖方", {"买方", "卖方"}}};
    t.lists = {
        {.key = "secondHandOrdinaryBuyer",
         .label = "二手房 普通居住用房 买方",
         .when = {{kPurchaseChoice, 1}, {kSideChoice, 0}, {kHousingChoice, 0}},
         .items = buyerItems(0.015),
         .total = TaxTable::Total{}},
        {.key = "secondHandSeller",
         .label = "二手房 卖方",
         .when = {{kPurchaseChoice, 1}, {kSideChoice, 1}},
         .items = sellerItems(),
         .total = std::nullopt},
        {.key = "secondHandNonOrdinaryBuyer",
         .label = "二手房 非普通居住用房 买方",
         .when = {{kPurchaseChoice, 1}, {kSideChoice, 0}, {kHousingChoice, 1}},
         .items = buyerItems(0.03),
         .total = TaxTable::Total{}},
        {.key = "newOrdinary",
         .label = "一手房 普通居住用房",
         .when = {{kPurchaseChoice, 0}, {kHousingChoice, 0}},
         .items = newHomeItems(0.015),
         .total = kNewHomeTotal},
        {.key = "newNonOrdinary",
         .label = "一手房 非普通居住用房",
         .when = {{kPurchaseChoice, 0}, {kHousingChoice, 1}},
         .items = newHomeItems(0.03),
         .total = kNewHomeTotal},
    };
    t.notes = {"卖方所得税：（售价-个人所得税可扣除项目）×20%，或售价×1%（普通）/ 售价×2%（非普通）；营业税满5年为0。"};
    return t;
}

}  // namespace

const TaxTable& taxTable2008() {
    static const TaxTable table = make();
    return table;
}

}  // namespace classes
