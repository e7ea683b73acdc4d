// A result panel standing in for the real ones: it keeps every value handed to it, so a
// test can read what the input side sent and in which order.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "components/out_data.h"
#include "engine/cal.h"
#include "engine/counter.h"
#include "surface/display_object.h"

namespace uitest {

template <class T>
class RecordingPanel : public surface::DisplayObject, public vnl::OutData<T> {
public:
    void outData(T value) override { received.push_back(std::move(value)); }
    const T& outData() const override { return received.back(); }
    std::vector<T> received;
};

// What the loan and combination summaries receive: the results of both methods.
using LoanPair = std::array<classes::Schedule, 2>;
using ComboPair = std::array<classes::Combination, 2>;

}  // namespace uitest
