#include "help.h"

#include <algorithm>
#include <string>

#include "commands.h"
#include "rates/feed_fetch.h"

namespace cli {

namespace {

// From the constants the command uses, so that the help cannot name another default.
std::string timeoutHelp() {
    return "time for fetching and reading the rate document, " + std::to_string(kMinTimeoutMs) + " to " +
           std::to_string(kMaxTimeoutMs) + " milliseconds (default " +
           std::to_string(rates::FeedFetch::kDefaultTimeout.count()) + ")";
}

const OptionHelp kJson{"--json", "", "print JSON (the default when standard output is not a terminal)"};
const OptionHelp kTable{"--table", "", "on a terminal, print the month table below the summary"};
const OptionHelp kStart{"--start", "YYYY-M",
                        "first repayment month: the table and CSV show dates (2024.03) beside the periods; "
                        "without it the periods alone (第1期)"};
const OptionHelp kMethod{"--method", "debj|debx", "one method only: debj 等额本金, debx 等额本息 (default: both)"};
const OptionHelp kHelp{"-h, --help", "", "print this help and exit"};

const char* const kOutputNote =
    "On a terminal the result is an aligned summary in the calculator's words; piped, it is one JSON document.";
// How a value may be written, shown with an option and its value from `example`.
std::string valueNote(const std::string& option, const std::string& value) {
    return "An option's value is the next word or follows \"=\" in the same word: " + option + ' ' + value + " or " +
           option + '=' + value + '.';
}

std::vector<CommandHelp> build() {
    return {
        {"schedule",
         "--principal YUAN --rate PERCENT --months N [--fund] [--method debj|debx] [--table] [--start YYYY-M] "
         "[--json | --csv [debj|debx]]",
         "A commercial or provident-fund loan under both repayment methods, 等额本金 (equal principal, debj) and "
         "等额本息 (equal installment, debx): 贷款总额, 还款总额, 支付利息款, 首期付款, 月均还款, and every month's "
         "本月应还, 本月本金, 本月利息 and 贷款余额.",
         {{"--principal", "YUAN", "loan amount in yuan, a fen (0.01) or more"},
          {"--rate", "PERCENT", "annual interest rate in percent (4.9 for 4.9 %), above 0"},
          {"--months", "N", "term in months, a whole number from 1 to 100000"},
          {"--fund", "",
           "a provident-fund loan (公积金贷款): refused above the limit of the settings file ([limits] "
           "providentFund, 500000 yuan by default), as the window refuses it"},
          kMethod,
          kTable,
          kStart,
          kJson,
          {"--csv", "[debj|debx]",
           "print the month table as CSV: both methods with a 还款方式 column, or with a method that method alone"},
          kHelp},
         {"loancalc-cli schedule --principal 1000000 --rate 4.9 --months 240",
          "loancalc-cli schedule --principal 1000000 --rate 4.9 --months 240 --method debx --table --start 2025-1",
          "loancalc-cli schedule --principal 1000000 --rate 4.9 --months 240 --csv debx > plan.csv"}},
        {"combo",
         "--sy-principal YUAN --sy-rate PERCENT --sy-months N --gjj-principal YUAN --gjj-rate PERCENT --gjj-months N "
         "[--method debj|debx] [--table] [--start YYYY-M] [--json | --csv]",
         "A combination loan (组合贷款): a commercial part (商业) and a provident-fund part (公积金) repaid side by "
         "side under one method. Each figure is shown combined (合计) and for both parts; the month table merges the "
         "two schedules.",
         {{"--sy-principal", "YUAN", "commercial part: loan amount in yuan, a fen (0.01) or more"},
          {"--sy-rate", "PERCENT", "commercial part: annual rate in percent, above 0"},
          {"--sy-months", "N", "commercial part: term in months, 1 to 100000"},
          {"--gjj-principal", "YUAN", "provident-fund part: loan amount in yuan, a fen (0.01) or more"},
          {"--gjj-rate", "PERCENT", "provident-fund part: annual rate in percent, above 0"},
          {"--gjj-months", "N", "provident-fund part: term in months, 1 to 100000"},
          kMethod,
          kTable,
          kStart,
          kJson,
          {"--csv", "", "print the month table as CSV: each month's 合计 row followed by its 商业 and 公积金 rows"},
          kHelp},
         {"loancalc-cli combo --sy-principal 700000 --sy-rate 4.9 --sy-months 240 --gjj-principal 500000 "
          "--gjj-rate 3.25 --gjj-months 240"}},
        {"prepay",
         "--loan YUAN --months N --rate PERCENT --first YYYY-M {--prepay YYYY-M --kind full|partial [--amount YUAN] "
         "| --prepay YYYY-M:AMOUNT[:HANDLING]... [--method debx|debj] [--penalty PERCENT] [--table]} "
         "[--handling shorten|reduce] [--json | --csv]",
         "Early repayment (提前还款) of a running loan: one prepayment of an equal-installment loan, with the "
         "figures of the calculator's panel (原月还款额, 该月一次还款额, 原最后还款期, 下月起月还款额, 已还款总额, "
         "已还利息额, 新的最后还款期, 节省利息支出); or a plan of up to 11 prepayments on either method, each a month "
         "and an amount (or the payoff) with its handling, and an optional penalty (违约金), whose figures are shown "
         "for the handlings chosen and beside them for the same plan with the other handlings: the payment after each "
         "prepayment, the new last month, the interest saved, the penalty and the saving net of it, and the new plan "
         "month by month. Dates that do not fit together, an amount that pays everything off and more than 11 "
         "prepayments are refused with the calculator's message (exit status 0, the figures empty).",
         {{"--loan", "YUAN", "loan amount in yuan, above 0"},
          {"--months", "N", "term in months, 1 to 100000"},
          {"--rate", "PERCENT", "annual interest rate in percent, above 0"},
          {"--first", "YYYY-M", "month of the first repayment (首次还款时间), e.g. 2008-1"},
          {"--prepay", "YYYY-M[:AMOUNT[:HANDLING]]",
           "month of the prepayment (预计提前还款时间); with :AMOUNT in yuan or :payoff (everything still owed) "
           "after it, one prepayment of a plan, with :shorten or :reduce after that for its own handling; repeat it "
           "for each prepayment of the plan, up to 11",
           true},
          {"--kind", "full|partial", "single prepayment: full 一次提前还款, partial 部分提前还款"},
          {"--amount", "YUAN", "single partial prepayment in yuan, besides that month's payment (default 0)"},
          {"--handling", "shorten|reduce",
           "shorten the term (缩短还款年限, the default) or reduce the payment (减少月还款额): of a single partial "
           "prepayment, or of every prepayment of a plan that names none"},
          {"--method", "debx|debj",
           "a plan's repayment method: debx 等额本息 (the default, as for a single prepayment) or debj 等额本金"},
          {"--penalty", "PERCENT",
           "a plan's prepayment penalty (违约金) in percent of every amount prepaid (1 for 1 %), 0 or more "
           "(default 0)"},
          {"--table", "",
           "a plan: the new plan month by month, below the figures on a terminal and as the CSV instead of them "
           "(JSON always holds it)"},
          kJson,
          {"--csv", "",
           "print the eight figures as CSV: a header row of their labels and one row of values; for a plan a row "
           "for the handlings chosen and one for the other handlings"},
          kHelp},
         {"loancalc-cli prepay --loan 500000 --months 240 --rate 7.56 --first 2008-1 --prepay 2013-1 --kind partial "
          "--amount 100000 --handling reduce",
          "loancalc-cli prepay --loan 1000000 --months 360 --rate 3.05 --first 2024-1 --prepay 2027-1:200000 "
          "--prepay 2030-1:100000:reduce --method debj --penalty 1 --table"}},
        {"taxes",
         "--area M2 --price YUAN [--json | --csv]",
         "Taxes and fees of a purchase (税费计算) for every kind at once: 二手房 buyer of 普通居住用房 and of "
         "非普通居住用房, 二手房 seller, 一手房 普通 and 非普通. Homes of 90 m² or less take the reduced rates. "
         "Amounts are cut (not rounded) to two decimals, as the calculator shows them.",
         {{"--area", "M2", "floor area in square metres, 0 or more"},
          {"--price", "YUAN", "price per square metre in yuan, 0 or more"},
          kJson,
          {"--csv", "", "print every item of every kind as CSV: 类型, 项目, 金额"},
          kHelp},
         {"loancalc-cli taxes --area 100 --price 10000"}},
        {"format",
         "[--json] NUMBER...",
         "Numbers as the calculator writes them, with the grouping symbols of the host's language: 1234567.891 "
         "gives 1,234,567.891. On a terminal one number per line, otherwise a JSON array.",
         {kJson, kHelp},
         {"loancalc-cli format 1234567.891 0.5"}},
        {"rates",
         "[--feed URL] [--store FILE] [--timeout-ms N] [--json] | --check FILE [--timeout-ms N] [--json]",
         "The benchmark rate tables the calculator starts with: read from the rate document shipped with the "
         "program (\"shipped\"), or fetched from the rate feed when the settings file or --feed names one "
         "(\"feed\"); else read from the local cache, else the built-in tables. The cache is written after a "
         "document was used. Why the document was not used is shown as \"failure\", whether the cache was "
         "written as \"cached\" and why not as \"cacheFailure\" (each failure also on standard error as one "
         "line). With --check, one document file is read by the same rules and its lists printed with "
         "\"warnings\" (labels without year.month, periods out of order), or the reason it is refused given "
         "with exit status 2.",
         {{"--feed", "URL", "the feed document's http or https address (default: from the settings file)"},
          {"--store", "FILE", "the cache file (default: $XDG_DATA_HOME/loancalc/lvData.json)"},
          {"--check", "FILE", "check a rate document: its lists, or the reason it is refused (exit 2)"},
          {"--timeout-ms", "N", timeoutHelp()},
          kJson,
          kHelp},
         {"loancalc-cli rates --feed http://127.0.0.1:8080/flash/lv.xml --store /tmp/lvData.json",
          "loancalc-cli rates --check lv.xml"}},
    };
}

std::string optionLine(const OptionHelp& o) { return o.value.empty() ? o.name : o.name + ' ' + o.value; }

// The note for a command, from the first option its example gives a value; empty for a
// command whose options take none.
std::string valueNote(const CommandHelp& h) {
    std::vector<std::string> words;
    std::size_t start = 0;
    const std::string& example = h.examples.front();
    for (std::size_t at; (at = example.find(' ', start)) != std::string::npos; start = at + 1)
        words.push_back(example.substr(start, at - start));
    words.push_back(example.substr(start));
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        for (const OptionHelp& o : h.options) {
            if (o.name == words[i] && !o.value.empty()) return valueNote(words[i], words[i + 1]);
        }
    }
    return {};
}

// Escapes what roff would read as a request or an escape.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// A file name, never hyphenated where a line ends.
std::string path(const std::string& name) { return "\\%" + roff(name); }

}  // namespace

const std::vector<CommandHelp>& commandHelps() {
    static const std::vector<CommandHelp> helps = build();
    return helps;
}

const CommandHelp* findHelp(const std::string& name) {
    for (const auto& h : commandHelps())
        if (h.name == name) return &h;
    return nullptr;
}

std::string shortSummary(const CommandHelp& h) {
    return h.summary.substr(0, std::min(h.summary.find(": "), h.summary.find(". ")));
}

std::string commandHelpText(const CommandHelp& h) {
    std::string out = "usage: loancalc-cli " + h.name + ' ' + h.synopsis + "\n\n" + h.summary + "\n\noptions:\n";
    std::size_t width = 0;
    for (const auto& o : h.options) width = std::max(width, optionLine(o).size());
    for (const auto& o : h.options) {
        const std::string line = optionLine(o);
        out += "  " + line + std::string(width - line.size() + 2, ' ') + o.text + '\n';
    }
    const std::string note = valueNote(h);
    out += std::string("\n") + (note.empty() ? "" : note + "\n") + kOutputNote + "\n\n" +
           (h.examples.size() > 1 ? "examples:\n" : "example:\n");
    for (const auto& e : h.examples) out += "  " + e + '\n';
    return out;
}

std::string toolHelpText() {
    std::string out =
        "usage: loancalc-cli COMMAND [OPTIONS]\n"
        "       loancalc-cli COMMAND --help\n"
        "       loancalc-cli --version\n\n"
        "The housing-loan calculator's figures on the command line.\n\ncommands:\n";
    std::size_t width = 0;
    for (const auto& h : commandHelps()) width = std::max(width, h.name.size());
    for (const auto& h : commandHelps()) {
        const std::string first = shortSummary(h);
        out += "  " + h.name + std::string(width - h.name.size() + 2, ' ') + first + '\n';
    }
    out += std::string("\n") + "Rates are annual percentages (4.9 for 4.9 %), amounts in yuan, terms in months.\n" +
           valueNote("--principal", "1000000") + "\n" + kOutputNote +
           "\n--json forces JSON, --csv a CSV of the command's table. A wrong option exits with status 2, output that\n"
           "cannot be written with status 1.\n\n"
           "example:\n  loancalc-cli schedule --principal 1000000 --rate 4.9 --months 240\n";
    return out;
}

std::string manPage(const std::string& version, const std::string& docDir) {
    std::string out = ".TH LOANCALC-CLI 1 \"\" \"loancalc " + version +
                      "\" \"User Commands\"\n"
                      ".SH NAME\nloancalc\\-cli \\- the housing-loan calculator on the command line\n"
                      ".SH SYNOPSIS\n";
    for (const auto& h : commandHelps()) out += ".B loancalc\\-cli " + h.name + "\n" + roff(h.synopsis) + "\n.br\n";
    out += ".B loancalc\\-cli\n\\-\\-help | \\-\\-version\n";
    out +=
        ".SH DESCRIPTION\n"
        "Computes what the loancalc window computes: repayment schedules under 等额本金 and 等额本息, "
        "combination loans, early repayment, and purchase taxes and fees.\n"
        "Rates are annual percentages (4.9 for 4.9 %), amounts in yuan, terms in months.\n" +
        roff(valueNote("--principal", "1000000")) + "\n.PP\n" + roff(kOutputNote) +
        "\n\\-\\-json forces JSON, \\-\\-csv a CSV (UTF\\-8, with a header row) of the command's table. "
        "The JSON documents and the CSV columns are described in\n.IR " + path(docDir + "/cli.md") + " .\n";
    out += ".SH COMMANDS\n";
    for (const auto& h : commandHelps()) {
        out += ".SS " + h.name + "\n" + roff(h.summary) + "\n";
        for (const auto& o : h.options) {
            out += ".TP\n.B " + roff(o.name) + (o.value.empty() ? "" : " \\fI" + roff(o.value) + "\\fR") + "\n" +
                   roff(o.text) + "\n";
        }
        out += ".PP\n" + std::string(h.examples.size() > 1 ? "Examples:\n" : "Example:\n");
        for (const auto& e : h.examples) out += ".RS\n.nf\n" + roff(e) + "\n.fi\n.RE\n";
    }
    out +=
        ".SH EXIT STATUS\n"
        "0 when the figures (or the calculator's refusal message of a prepayment) were printed; "
        "2 for a wrong or missing option, inputs the calculator refuses, or inputs whose results would not be finite "
        "or would reach 10^15 yuan, with a message on standard error that names the option; "
        "1 when the output could not be written (a full disk, a closed descriptor), with one line on standard error. "
        "A reader that stops reading (a pipe closed early) ends the tool by SIGPIPE, as it ends other tools; where "
        "SIGPIPE is ignored, that too exits with status 1.\n"
        ".SH ENVIRONMENT\n"
        ".TP\n.B LANG, LC_MESSAGES, LC_ALL\n"
        "the grouping symbols of JSON texts and of the format command; the summary and CSV always use , and .\n"
        ".SH FILES\n"
        ".TP\n.I " + path(docDir + "/cli.md") + "\n"
        "the JSON documents and CSV tables each command prints, with examples\n"
        ".TP\n.I " + path(docDir + "/cli.schema.json") + "\n"
        "their JSON Schema, to check a document against\n"
        ".SH SEE ALSO\n.BR loancalc (1)\n";
    return out;
}

}  // namespace cli
