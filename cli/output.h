#pragma once
// How a command writes its result: JSON for scripts, CSV of its table, or an aligned
// summary in the calculator's own words for a person at a terminal.

#include <optional>
#include <string>
#include <vector>

#include "args.h"
#include "engine/number_format.h"

namespace cli {

enum class Output { Text, Json, Csv };

// The output flags every calculation command takes.
inline const char* const kJsonFlag = "json";
inline const char* const kCsvFlag = "csv";
inline const char* const kTableFlag = "table";

// --json and --csv choose; otherwise a terminal on stdout gets text and anything else
// JSON, so that scripts written before the text output keep reading JSON.
// UsageError when both are given.
Output chooseOutput(const Args& args);

// The symbols the window writes figures in ("," and "."), whatever the host's language.
classes::NumberFormat windowFormat();
// How the engine's texts are written for `output`: text and CSV promise the window's
// figures, so in windowFormat(); JSON in the host's symbols, as it always has been.
classes::NumberFormat textFormat(Output output);

// Two-decimal completion as the window applies it to a displayed figure: "" stays "",
// the part after the last "." is padded with zeros or cut to two characters, and a text
// without "." gets ".00".
std::string addZero(const std::string& text);
// An amount as the loan panels write it: rounded to fen, grouped, two decimals, in the
// window's symbols (as feeText).
std::string amountText(double yuan);
// A fee as the tax panels write it: not rounded, grouped, cut to two decimals.
std::string feeText(double yuan);
// A displayed figure ("1,234.5") as a plain CSV number with two decimals ("1234.50"):
// without grouping, so that spreadsheets and scripts read it as a number.
std::string plainFigure(const std::string& shown);

// Columns of a terminal, counting a CJK or full-width character as two.
std::size_t displayWidth(const std::string& utf8);

// An aligned table: the first column left-aligned, the others right-aligned, two
// spaces between columns. A row with a single cell is printed as it is (a heading).
class TextTable {
public:
    void row(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    std::string text() const;

private:
    std::vector<std::vector<std::string>> rows_;
};

// One CSV record: cells quoted when they hold a comma, a quote or a line break.
std::string csvLine(const std::vector<std::string>& cells);

// Writes the text to stdout as it is.
void print(const std::string& text);

// The window's first column of a month table: the period (第1期), or with a first
// repayment month the date of that month as year.month with two month digits (2024.03).
struct FirstMonth {
    bool given = false;
    int year = 0;
    int month = 0;
};
// Reads an option "YYYY-M" (a year of one to six digits, a month 1-12).
FirstMonth yearMonthOption(const Args& args, const std::string& name);
// The same for a word of a value: nullopt when it is not "YYYY-M".
std::optional<FirstMonth> parseYearMonth(const std::string& word);
std::string periodText(long index);
std::string dateText(const FirstMonth& first, long index);

}  // namespace cli
