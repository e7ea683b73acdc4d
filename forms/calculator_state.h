#pragma once
// The calculator's process-wide state: what the start-up settled (rate lists, default
// records, note) and the inputs the forms share. One instance per run.

#include "rates/rate_lists.h"

namespace vnl {

struct CalculatorState {
    // No calculation has opened the result panel yet in this run.
    bool f = true;
    // The rate lists, default records and note, as the rate start-up settled them.
    rates::RateData rates;

    // Back to the values of a fresh run, keeping the given rates.
    void initialise(rates::RateData settled);
};

// The run's state.
CalculatorState& calculatorState();

}  // namespace vnl
