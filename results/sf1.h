#pragma once
// Taxes and fees of a second-hand home, buyer's side: five computed fees, two printed
// ones and their total.

#include <array>

#include "results/sf_out.h"

namespace surface {
class TextField;
}

namespace vnl {

class sf1 : public sfOut {
public:
    static constexpr double kHeight = 244;

    explicit sf1(PtSource pt = {});

    // List 0 for an ordinary home, list 2 for a non-ordinary one.
    void showResult() override;

private:
    std::array<surface::TextField*, 5> cells_{};  // t1-t4, t6
    surface::TextField* total_ = nullptr;         // t7
    surface::TextField* yuan_ = nullptr;
};

}  // namespace vnl
