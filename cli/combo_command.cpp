#include "args.h"
#include "commands.h"
#include "engine/counter.h"
#include "finite_results.h"
#include "json_writer.h"

namespace cli {

namespace {

void writeRow(JsonWriter& w, const std::optional<classes::Row>& r) {
    if (!r) {
        w.null();
        return;
    }
    w.numbers({r->byhk, r->bylx, r->bybj, r->dkye});
}

void writeCombination(JsonWriter& w, const classes::Combination& c) {
    w.beginObject();
    w.key("texts");
    w.beginArray();
    for (const auto& triple : c.texts) {
        w.beginArray();
        for (const auto& text : triple) w.string(text);
        w.endArray();
    }
    w.endArray();
    w.key("months");
    w.beginArray();
    for (const auto& month : c.months) {
        w.beginArray();
        writeRow(w, month.combined);
        writeRow(w, month.sy);
        writeRow(w, month.gjj);
        w.endArray();
    }
    w.endArray();
    w.endObject();
}

}  // namespace

int runCombo(int argc, char** argv) {
    Args args(argc, argv, 2, {"sy-principal", "sy-rate", "sy-months", "gjj-principal", "gjj-rate", "gjj-months"});
    rejectPositionals(args);
    const double syPrincipal = positive(args, "sy-principal");
    const double syRate = positive(args, "sy-rate");
    const double syMonths = monthCount(args, "sy-months");
    const double gjjPrincipal = positive(args, "gjj-principal");
    const double gjjRate = positive(args, "gjj-rate");
    const double gjjMonths = monthCount(args, "gjj-months");

    JsonWriter w;
    w.beginObject();
    for (int style : {0, 1}) {
        const classes::Combination result = classes::Counter::mixCount(syPrincipal, syRate / 100, syMonths,
                                                                       gjjPrincipal, gjjRate / 100, gjjMonths, style);
        if (!isFinite(result))
            throw notFinite(args, {"sy-principal", "sy-rate", "sy-months", "gjj-principal", "gjj-rate", "gjj-months"});
        w.key(style == 0 ? "debj" : "debx");
        writeCombination(w, result);
    }
    w.endObject();
    printDocument(w);
    return 0;
}

}  // namespace cli
