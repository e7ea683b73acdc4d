#pragma once
// The calculations behind the forms: combination loan, prepayment, taxes and fees.

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/cal.h"
#include "engine/refusable.h"
#include "engine/tax_result.h"
#include "engine/value.h"

namespace classes {

class NumberFormat;

// One month of a combination loan: the combined row and the two parts' rows;
// a part's row is absent after the end of its term.
struct MonthTriple {
    Row combined;
    std::optional<Row> sy;   // commercial part
    std::optional<Row> gjj;  // provident-fund part
};

// Elements 0-4: [combined, commercial, provident fund] texts of the loan amount, total
// repayment, total interest, first payment and average payment; element 5: the months.
struct Combination {
    std::array<std::array<std::string, 3>, 5> texts;
    std::vector<MonthTriple> months;
};

// The nine texts of a prepayment: scheduled payment, paid before, interest paid before,
// paid in the prepayment month, payment from the next month on, interest saved,
// scheduled last month, new last month, and an always empty text.
using Prepayment = std::array<std::string, 9>;

// The taxes and fees of one purchase, every case of the taxes form at once: by name in
// `results` (what the panels and the tool show; a case takes the first result whose
// choices it made), and as five lists read by position: second-hand ordinary buyer,
// second-hand seller, second-hand non-ordinary buyer, new ordinary, new non-ordinary.
using TaxList = std::vector<Value>;
struct Taxes {
    std::vector<TaxResult> results;
    std::array<TaxList, 5> lists;

    const TaxList& operator[](std::size_t i) const { return lists[i]; }
    bool operator==(const Taxes&) const = default;
};

class Counter : public Cal {
public:
    Counter() = delete;

    // style 0: both parts by equal principal; any other value: equal installment. The
    // texts are written with `format`.
    static Combination mixCount(double sybj, double sylv, double syqs, double gjjbj, double gjjlv, double gjjqs,
                                int style, const NumberFormat& format);

    // Amounts in units of 10000 yuan, the rate as a fraction, months 1-12.
    // kind: 1 = partial prepayment, otherwise one-time full prepayment.
    // handling: 0 = shorten the term, otherwise reduce the payment.
    // Refuses dates that do not fit together and a partial amount that pays everything off.
    // The amounts are written with `format`.
    static Refusable<Prepayment> tqCount(double loanWan, double months, double annualRate, int firstYear,
                                         int firstMonth, int prepayYear, int prepayMonth, int kind, double prepayWan,
                                         int handling, const NumberFormat& format);

    // Area in square metres, price per square metre in yuan; amounts unrounded. The rules
    // are those of taxTable2008().
    static Taxes sfCount(double mj, double dj);

    // Rounds to fen: x * 100 to the nearest whole number, halves upward, then / 100.
    static double toFen(double x) { return std::floor(x * 100 + 0.5) / 100; }
};

}  // namespace classes
