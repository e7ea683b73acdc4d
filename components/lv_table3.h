#pragma once
// The provident-fund rate view (symbol "LvTable3"): the periods of `defaultGjjlvDate`, as the
// forms' rate buttons open it.

#include "components/rate_view.h"

namespace vnl {

class LvTable3 : public RateView {
public:
    LvTable3();

    // Opens the view on depth 0 of the overlay layer, its corner at the stage point
    // `at`, replacing whatever pop-up is there; a pick fills `target`, which becomes
    // `lvInput`. nullptr while the stage has no overlay layer.
    static LvTable3* open(surface::Stage& stage, QPointF at, rates::RateList list, components::textInput* target);
};

}  // namespace vnl
