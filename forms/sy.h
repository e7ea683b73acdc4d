#pragma once
// The commercial loan form (tab "商业贷款"): the mode switch over `sy1` or `sy2`, and
// under them the rate feed's note running through its window when the feed gave one.

#include "forms/loan_form.h"
#include "forms/notice_ticker.h"

namespace vnl {

class sy : public forms::LoanForm {
public:
    // Where the ticker stands, so that its line starts at (21, 216) of the form and its
    // window covers (15, 209) to (253, 239).
    static constexpr double kTickerX = 19, kTickerY = 216;

    // Builds the form in the mode the state holds. The input tab bar places it in its
    // content layer (depth 1, named "panel") at (7, 5).
    sy();

    // nullptr without a note.
    forms::NoticeTicker* ticker() const { return ticker_; }

private:
    forms::NoticeTicker* ticker_ = nullptr;
};

}  // namespace vnl
