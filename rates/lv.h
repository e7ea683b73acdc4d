#pragma once
// The benchmark rate tables built into the calculator, used when neither the rate feed
// nor its cache yields rates.

#include <array>
#include <vector>

#include "rates/lv_types.h"

namespace classes {

class Lv {
public:
    Lv() = delete;

    // Element 0: the commercial table (nine records), element 1: the provident-fund
    // table (eight records), newest period first. Every call builds new data, so a
    // caller may change what it gets without touching the next caller's copy.
    static std::array<std::vector<rates::LevelRecord>, 2> getLv2();
};

}  // namespace classes
