#include "args.h"
#include "commands.h"
#include "engine/counter.h"
#include "finite_results.h"
#include "json_writer.h"

namespace cli {

int runTaxes(int argc, char** argv) {
    Args args(argc, argv, 2, {"area", "price"});
    rejectPositionals(args);
    const double area = nonNegative(args, "area");
    const double price = nonNegative(args, "price");

    // An area of 0 is accepted, as the calculator accepts it.
    const classes::Taxes taxes = classes::Counter::sfCount(area, price);
    if (!isFinite(taxes)) throw notFinite(args, {"area", "price"});
    JsonWriter w;
    w.beginObject();
    w.key("lists");
    w.beginArray();
    for (const auto& list : taxes) {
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
    w.endObject();
    printDocument(w);
    return 0;
}

}  // namespace cli
