#include "components/calculator_state.h"

namespace vnl {

namespace {

// Element 1 of the record's upper level: its long band.
rates::RateText longBand(const rates::LevelRecord& record) {
    return record.tLimit.size() > 1 ? record.tLimit[1] : std::nullopt;
}

}  // namespace

void CalculatorState::initialise(rates::RateData settled) {
    *this = CalculatorState{};
    rates = std::move(settled);
    sylv = longBand(rates.defaultSyLv);
    gjjlv = longBand(rates.defaultGjjLv);
}

}  // namespace vnl
