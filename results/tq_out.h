#pragma once
// The prepayment result panel (`vnl::tqOut`): eight rows showing what the borrower pays
// now, what was paid so far, the payment from next month on, the old and new last
// payment months and the interest saved; below them, what the other handling would give,
// and with a penalty, the penalty and the saving net of it. The engine makes the figures; the panel only
// writes them, in the session's number format, and gives them to a copy under the title
// "提前还款".

#include <array>
#include <vector>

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
    // Taller than the eight rows need: the other handling and the penalty stand below.
    static constexpr double kHeight = 332;

    // Enters itself in the panel registry as "tqOut".
    tqOut();

    // Stores the figures and shows them; no figures (a refused calculation) empty every
    // row.
    void outData(keys::PrepaymentResult value) override;
    const keys::PrepaymentResult& outData() const override { return _outData; }

    void showResult();

private:
    void buildOtherHandling(surface::DisplayObject& rules, int depth);
    void showOtherHandling();

    keys::PrepaymentResult _outData;
    std::array<surface::TextField*, 8> fields_{};
    // The other handling: its name, then its payment from next month on, last month and
    // interest saved.
    std::vector<surface::DisplayObject*> otherRows_;
    surface::TextField* otherName_ = nullptr;
    std::array<surface::TextField*, 3> other_{};
    // The penalty and the saving net of it, shown only where there is a penalty.
    std::vector<surface::DisplayObject*> penaltyRow_;
    surface::TextField* penalty_ = nullptr;
    surface::TextField* net_ = nullptr;
    surface::TextField* penaltyUnit_ = nullptr;
    surface::TextField* netLabel_ = nullptr;
    results::PanelCopy copy_;
};

}  // namespace vnl
