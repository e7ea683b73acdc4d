#pragma once
// The prepayment result panel (`vnl::tqOut`): eight rows showing what the borrower pays
// now, what was paid so far, the payment from next month on, the old and new last
// payment months and the interest saved. The engine makes the figures; the panel only
// writes them, in the session's number format, and gives them to a copy under the title
// "提前还款".

#include <array>

#include "components/out_data.h"
#include "components/panel_keys.h"
#include "results/panel_copy.h"
#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl {

class tqOut : public surface::DisplayObject, public OutData<keys::PrepaymentResult> {
public:
    static constexpr double kWidth = 347;
    static constexpr double kHeight = 243;

    // Enters itself in the panel registry as "tqOut".
    tqOut();

    // Stores the figures and shows them; no figures (a refused calculation) empty every
    // row.
    void outData(keys::PrepaymentResult value) override;
    const keys::PrepaymentResult& outData() const override { return _outData; }

    void showResult();

private:
    keys::PrepaymentResult _outData;
    std::array<surface::TextField*, 8> fields_{};
    results::PanelCopy copy_;
};

}  // namespace vnl
