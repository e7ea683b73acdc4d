#include "results/sf_out.h"

#include "components/panel_keys.h"
#include "components/session.h"
#include "results/result_text.h"
#include "results/tab_titles.h"

namespace vnl {

sfOut::sfOut(double height, PtSource pt) : pt_(std::move(pt)) {
    results::drawPanelBackground(*this, 0, kWidth, height);
    panelRegistry(*this).set(keys::sfOut, this);
    results::offerCopy(*this, [this] { return copy_.text(results::kTaxTitle); });
    results::describePanel(*this, [] { return results::kTaxTitle; });
}

void sfOut::outData(classes::Taxes value) {
    _outData = std::move(value);
    showResult();
}

}  // namespace vnl
