#pragma once
// The calculator's state: what the start-up settled (rate lists, default records, note)
// and everything the user has entered or chosen. Forms are rebuilt at every tab or mode
// switch; they fill their controls from here and write every change back, so values
// survive the rebuilds and are shared between calculators. One per session (see
// session.h); nothing of it is saved.

#include <vector>

#include "engine/value.h"
#include "rates/rate_lists.h"

namespace vnl {

struct CalculatorState {
    // Amount texts hold what the field shows, commas included. They start as the number
    // 0, not as a text: a form shows "0", but arrange() makes it the empty text, so an
    // area or price never edited counts as no number in the loan total.
    using Text = classes::Value;

    // Commercial and provident-fund forms: 0 = by area and unit price, 1 = by loan total.
    int style = 0;
    Text mj = 0.0;  // area, m²
    Text dj = 0.0;  // unit price, yuan per m²
    Text zj = 0.0;  // loan total, yuan
    int cs = 2;     // index into _cs: 7成
    int qs = 9;     // index into _qs: 10年(120期)
    // The long-band rates of the default records; absent when the records carry none,
    // and never written after initialise().
    rates::RateText sylv;
    rates::RateText gjjlv;
    // Combination loan: the two parts' amounts and terms (indices into _qs and _gjjqs).
    Text syzj = 0.0;
    int syqs = 9;
    Text gjjzj = 0.0;
    int gjjqs = 9;
    // Taxes: 0 = first-hand / 1 = second-hand; 0 = ordinary / 1 = non-ordinary housing;
    // 0 = buyer / 1 = seller.
    int ys = 0;
    int pt = 0;
    int mf = 0;
    // Prepayment: 0 = one-time / 1 = partial; the partial amount; 0 = shorten the term /
    // 1 = reduce the payment.
    int ychq = 0;
    Text bfzj = 0.0;
    int clfs = 0;
    // The running loan's method: 0 = equal installment (等额本息), 1 = equal principal
    // (等额本金); and the penalty in percent, as typed.
    int tqMethod = 0;
    Text penalty = 0.0;
    // Further prepayments of the plan besides the form's own one, as their rows in the
    // plan's list show them, in the order added.
    struct FurtherPrepayment {
        static constexpr int kShorten = 0, kReduce = 1, kPayOff = 2;
        int year = 0;
        int month = 1;
        Text amount = 0.0;      // yuan, as typed
        int handling = kShorten;  // or kReduce the payment, or kPayOff all that is owed
    };
    std::vector<FurtherPrepayment> furtherPrepayments;

    // The repayment method shown by the loan summary and the detail table: 0 = equal
    // principal (等额本金), 1 = equal installment (等额本息). Whichever of the two the user
    // switched last decides what the other shows when its tab is opened.
    int _debj_ = 0;
    // True until the first accepted calculation runs: until then the result panel is
    // closed and the window narrow, so the first request opens them before it calculates.
    bool f = true;

    // The rate lists, default records and note, as the rate start-up settled them.
    rates::RateData rates;

    // Back to the values of a fresh run with the given rates: sylv and gjjlv copy the
    // default records' long-band rates.
    void initialise(rates::RateData settled);
};

}  // namespace vnl
