#pragma once
// The prepayment result panel (`vnl::tqOut`): eight rows showing what the borrower pays
// now, what was paid so far, the payment from next month on, the old and new last
// payment months and the interest saved. It only shows texts the engine prepared, and
// gives them to a copy under the title "提前还款".

#include <array>

#include "components/out_data.h"
#include "engine/counter.h"
#include "results/panel_copy.h"
#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl {

class tqOut : public surface::DisplayObject, public OutData<classes::Prepayment> {
public:
    static constexpr double kWidth = 347;
    static constexpr double kHeight = 243;

    // Enters itself in the panel registry as "tqOut".
    tqOut();

    // Stores the nine texts and shows them; nine empty texts (a refused calculation)
    // empty every row.
    void outData(classes::Prepayment value) override;
    const classes::Prepayment& outData() const override { return _outData; }

    void showResult();

private:
    classes::Prepayment _outData{};
    std::array<surface::TextField*, 8> fields_{};
    results::PanelCopy copy_;
};

}  // namespace vnl
