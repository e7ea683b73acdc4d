#include <string>

#include "args.h"
#include "commands.h"
#include "engine/counter.h"
#include "engine/tax_table_2008.h"
#include "finite_results.h"
#include "json_writer.h"
#include "output.h"

namespace cli {

namespace {

// The tool lists the amounts; the rules a table puts only in words (the seller's income
// tax) are stated once, after the lists, from the table's notes.
bool listed(const classes::TaxFigure& f) { return f.isAmount(); }

// An item's label with the case it covers: "营业税（不满5年）".
std::string label(const classes::TaxFigure& f) { return f.note.empty() ? f.name : f.name + "（" + f.note + "）"; }

// An item as the window shows it: words that stand for an amount show the amount the
// total counts for them, with their unit.
std::string shown(const classes::TaxFigure& f) {
    if (f.value.isNumber()) return feeText(f.value.number());
    return f.counts ? feeText(*f.counts) + " " + f.unit : f.value.text();
}

void writeValue(JsonWriter& w, const classes::Value& v) {
    if (v.isText())
        w.string(v.text());
    else
        w.number(v.number());
}

void writeKinds(JsonWriter& w, const classes::Taxes& taxes) {
    w.beginObject();
    for (const classes::TaxResult& kind : taxes.results) {
        w.key(kind.key);
        w.beginObject();
        w.key("label");
        w.string(kind.label);
        w.key("items");
        w.beginObject();
        for (const classes::TaxFigure& f : kind.items) {
            if (!listed(f)) continue;
            w.key(f.key);
            w.beginObject();
            w.key("label");
            w.string(label(f));
            w.key("value");
            writeValue(w, f.value);
            w.endObject();
        }
        w.endObject();
        // A list without a total (the seller's, whose income tax is a rule) has no "total".
        if (kind.total) {
            w.key("total");
            w.number(*kind.total);
        }
        w.endObject();
    }
    w.endObject();
}

std::string summaryText(const classes::Taxes& taxes) {
    TextTable t;
    bool firstKind = true;
    for (const classes::TaxResult& kind : taxes.results) {
        if (!firstKind) t.row({""});
        firstKind = false;
        t.row({kind.label + "（单位：元）"});
        for (const classes::TaxFigure& f : kind.items)
            if (listed(f)) t.row({"  " + label(f), shown(f)});
        if (kind.total) t.row({"  合计约人民币", feeText(*kind.total)});
    }
    std::string text = t.text();
    for (const std::string& note : classes::taxTable2008().notes) text += "\n" + note + "\n";
    return text;
}

std::string csvText(const classes::Taxes& taxes) {
    std::string out = csvLine({"类型", "项目", "金额"});
    for (const classes::TaxResult& kind : taxes.results) {
        for (const classes::TaxFigure& f : kind.items) {
            if (!listed(f)) continue;
            // Words keep the table's own: a CSV cell has room for them.
            const std::string cell = f.value.isText() ? f.value.text() : plainFigure(shown(f));
            out += csvLine({kind.label, label(f), cell});
        }
        if (kind.total) out += csvLine({kind.label, "合计", plainFigure(feeText(*kind.total))});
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
        print(output == Output::Csv ? csvText(taxes) : summaryText(taxes));
        return 0;
    }
    JsonWriter w;
    w.beginObject();
    w.key("lists");
    w.beginArray();
    for (const classes::TaxList& list : taxes.lists) {
        w.beginArray();
        for (const classes::Value& item : list) writeValue(w, item);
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
