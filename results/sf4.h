#pragma once
// Taxes and fees of a new home: six fees printed on the panel, two computed ones and the
// total. The printed amounts stay covered until a result is shown, so the panel made at
// start-up shows an empty list.

#include <array>

#include "results/sf_out.h"

namespace surface {
class TextField;
}

namespace vnl {

class sf4 : public sfOut {
public:
    static constexpr double kHeight = 244;

    explicit sf4(PtSource pt = {});

    // List 3 for an ordinary home, list 4 for a non-ordinary one.
    void showResult() override;

private:
    std::array<surface::TextField*, 2> cells_{};  // t1, t2
    surface::TextField* total_ = nullptr;         // t3
    surface::TextField* yuan_ = nullptr;
    surface::DisplayObject* whiteblock_ = nullptr;
};

}  // namespace vnl
