#include "results/sf_layout.h"

#include "results/sf1.h"
#include "results/sf2.h"
#include "results/sf4.h"

namespace vnl {

SfLayout sfLayout(int ys, int mf, int pt) {
    if (ys == 0) return SfLayout::sf4;
    if (mf == 0) return SfLayout::sf1;
    return pt == 0 ? SfLayout::sf2 : SfLayout::sf3;
}

sfOut& createSf(surface::DisplayObject& slot, std::string name, int depth, SfLayout layout, sfOut::PtSource pt,
                const classes::TaxTable& table) {
    switch (layout) {
    case SfLayout::sf1: return *slot.createChild<sf1>(std::move(name), depth, std::move(pt), table);
    case SfLayout::sf2: return *slot.createChild<sf2>(std::move(name), depth, false, table);
    case SfLayout::sf3: return *slot.createChild<sf2>(std::move(name), depth, true, table);
    case SfLayout::sf4: break;
    }
    return *slot.createChild<sf4>(std::move(name), depth, std::move(pt), table);
}

}  // namespace vnl
