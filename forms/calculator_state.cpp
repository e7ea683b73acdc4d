#include "forms/calculator_state.h"

namespace vnl {

void CalculatorState::initialise(rates::RateData settled) {
    *this = CalculatorState{};
    rates = std::move(settled);
}

CalculatorState& calculatorState() {
    static CalculatorState state;
    return state;
}

}  // namespace vnl
