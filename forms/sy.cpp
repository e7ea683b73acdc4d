#include "forms/sy.h"

#include "components/calculator_state.h"
#include "components/session.h"
#include "forms/sy1.h"
#include "forms/sy2.h"

namespace vnl {

namespace {

surface::DisplayObject* makeSubForm(surface::DisplayObject& into, int depth, int mode) {
    if (mode == 0) return into.createChild<sy1>("sy1", depth);
    return into.createChild<sy2>("sy2", depth);
}

}  // namespace

sy::sy() : LoanForm(&makeSubForm) {
    const CalculatorState& state = calculatorState(*this);
    if (state.rates.note && !state.rates.note->isEmpty()) {
        ticker_ = createChild<forms::NoticeTicker>("ticker", 5, *state.rates.note);
        ticker_->setPosition(kTickerX, kTickerY);
    }
    setSelect(state.style);
}

}  // namespace vnl
