#include <array>
#include <optional>
#include <string>
#include <vector>

#include "args.h"
#include "commands.h"
#include "engine/counter.h"
#include "finite_results.h"
#include "json_writer.h"
#include "output.h"

namespace cli {

namespace {

// An item of a kind: taken from the engine's list at `index`, or a fee the window prints
// as a fixed amount (index -1, `fixed` yuan), which the engine's total includes.
struct Item {
    int index;
    const char* key;
    const char* label;
    double fixed;
    // What the window prints for an item that the engine gives as a text.
    const char* printed;
};

struct Kind {
    int list;  // the engine's list
    const char* key;
    const char* label;
    std::vector<Item> items;
    int total;  // the engine's item holding the total; -1: the window shows none
};

std::vector<Item> buyerItems() {
    return {{0, "deedTax", "契税", 0, nullptr},
            {1, "contractStampDuty", "合同印花税", 0, nullptr},
            {2, "transactionFee", "交易手续费", 0, nullptr},
            {3, "transferRegistrationFee", "转移登记费", 0, nullptr},
            {4, "mortgageRegistrationFee", "抵押登记费", 0, "100.00 元/套"},
            {5, "mapFee", "配图费", 0, nullptr},
            {6, "titleCertificateStampDuty", "权证印花税", 0, "5.00 元/本"}};
}

std::vector<Item> newHomeItems() {
    return {{-1, "advanceNoticeRegistrationFee", "预告登记费", 50, nullptr},
            {-1, "mortgageLoanRegistrationFee", "抵押贷款登记费", 200, nullptr},
            {0, "deedTax", "契税", 0, nullptr},
            {1, "contractStampDuty", "合同印花税", 0, nullptr},
            {-1, "titleCertificateStampDuty", "权证印花税", 5, nullptr},
            {-1, "mapRecordFee", "图籍费", 25, nullptr},
            {-1, "propertyCertificateRegistrationFee", "产证登记费", 100, nullptr},
            {-1, "propertyCertificateAgencyFee", "产证代办费", 200, nullptr}};
}

// In the engine's list order. The seller's income tax is a rule, not an amount, so the
// window shows no total for the seller.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        {0, "secondHandOrdinaryBuyer", "二手房 普通居住用房 买方", buyerItems(), 7},
        {1,
         "secondHandSeller",
         "二手房 卖方",
         {{0, "businessTax", "营业税（不满5年）", 0, nullptr},
          {1, "contractStampDuty", "合同印花税", 0, nullptr},
          {2, "transactionFee", "交易手续费", 0, nullptr}},
         -1},
        {2, "secondHandNonOrdinaryBuyer", "二手房 非普通居住用房 买方", buyerItems(), 7},
        {3, "newOrdinary", "一手房 普通居住用房", newHomeItems(), 2},
        {4, "newNonOrdinary", "一手房 非普通居住用房", newHomeItems(), 2},
    };
    return all;
}

const classes::Value& valueOf(const classes::Taxes& taxes, const Kind& k, const Item& i) {
    static const classes::Value none(0.0);
    return i.index < 0 ? none : taxes[k.list][i.index];
}

// The text of an item as the window shows it.
std::string shown(const classes::Taxes& taxes, const Kind& k, const Item& i) {
    if (i.index < 0) return feeText(i.fixed);
    const classes::Value& v = valueOf(taxes, k, i);
    if (v.isText()) return i.printed ? i.printed : v.text();
    return feeText(v.number());
}

void writeValue(JsonWriter& w, const classes::Taxes& taxes, const Kind& k, const Item& i) {
    if (i.index < 0) return w.number(i.fixed);
    const classes::Value& v = valueOf(taxes, k, i);
    if (v.isText())
        w.string(v.text());
    else
        w.number(v.number());
}

void writeKinds(JsonWriter& w, const classes::Taxes& taxes) {
    w.beginObject();
    for (const Kind& k : kinds()) {
        w.key(k.key);
        w.beginObject();
        w.key("label");
        w.string(k.label);
        w.key("items");
        w.beginObject();
        for (const Item& i : k.items) {
            w.key(i.key);
            w.beginObject();
            w.key("label");
            w.string(i.label);
            w.key("value");
            writeValue(w, taxes, k, i);
            w.endObject();
        }
        w.endObject();
        // The seller's kind has no "total": see kinds().
        if (k.total >= 0) {
            w.key("total");
            w.number(taxes[k.list][k.total].number());
        }
        w.endObject();
    }
    w.endObject();
}

std::string summaryText(const classes::Taxes& taxes) {
    TextTable t;
    bool firstKind = true;
    for (const Kind& k : kinds()) {
        if (!firstKind) t.row({""});
        firstKind = false;
        t.row({std::string(k.label) + "（单位：元）"});
        for (const Item& i : k.items) t.row({"  " + std::string(i.label), shown(taxes, k, i)});
        if (k.total >= 0) t.row({"  合计约人民币", feeText(taxes[k.list][k.total].number())});
    }
    return t.text() +
           "\n卖方所得税：（售价-个人所得税可扣除项目）×20%，或售价×1%（普通）/ 售价×2%（非普通）；营业税满5年为0。\n";
}

std::string csvText(const classes::Taxes& taxes) {
    std::string out = csvLine({"类型", "项目", "金额"});
    for (const Kind& k : kinds()) {
        for (const Item& i : k.items) {
            const classes::Value& v = valueOf(taxes, k, i);
            // A text item keeps the engine's words: a CSV cell has room for them.
            const std::string cell = i.index >= 0 && v.isText() ? v.text() : plainFigure(shown(taxes, k, i));
            out += csvLine({k.label, i.label, cell});
        }
        if (k.total >= 0) out += csvLine({k.label, "合计", plainFigure(feeText(taxes[k.list][k.total].number()))});
    }
    return out;
}

}  // namespace

int runTaxes(int argc, char** argv) {
    Args args(argc, argv, 2, {"area", "price"}, {kJsonFlag, kCsvFlag});
    rejectPositionals(args);
    const double area = nonNegative(args, "area");
    const double price = nonNegative(args, "price");
    const Output output = chooseOutput(args);

    // An area of 0 is accepted, as the calculator accepts it.
    const classes::Taxes taxes = classes::Counter::sfCount(area, price);
    requireFit(fit(taxes), args, {"area", "price"});
    if (output != Output::Json) {
        useWindowSymbols();
        print(output == Output::Csv ? csvText(taxes) : summaryText(taxes));
        return 0;
    }
    JsonWriter w;
    w.beginObject();
    w.key("lists");
    w.beginArray();
    for (const auto& list : taxes.lists) {
        w.beginArray();
        for (const auto& item : list) {
            if (item.isText())
                w.string(item.text());
            else
                w.number(item.number());
        }
        w.endArray();
    }
    w.endArray();
    w.key("kinds");
    writeKinds(w, taxes);
    w.endObject();
    printDocument(w);
    return 0;
}

}  // namespace cli
