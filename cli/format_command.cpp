#include "args.h"
#include "commands.h"
#include "engine/number_format.h"
#include "json_writer.h"
#include "output.h"

namespace cli {

int runFormat(int argc, char** argv) {
    Args args(argc, argv, 2, {}, {kJsonFlag});
    if (args.positionals().empty()) throw UsageError("give at least one number");
    std::vector<double> numbers;
    for (const auto& word : args.positionals()) {
        const auto value = parseDecimal(word);
        if (!value) throw UsageError("not a number: " + word);
        numbers.push_back(*value);
    }
    // The host's locale: this command shows how the host's language writes numbers.
    const classes::NumberFormat format = classes::NumberFormat::host();
    if (chooseOutput(args) == Output::Text) {
        for (double n : numbers) print(format.format(n) + '\n');
        return 0;
    }
    JsonWriter w;
    w.beginArray();
    for (double n : numbers) w.string(format.format(n));
    w.endArray();
    printDocument(w);
    return 0;
}

}  // namespace cli
