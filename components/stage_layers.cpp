#include "components/stage_layers.h"

#include "components/busy_indicator.h"
#include "surface/stage.h"

namespace vnl {

surface::DisplayObject* StageLayers::win(surface::Stage& stage) { return stage.root()->childAt(kWinDepth); }

BusyIndicator* StageLayers::calLoader(surface::Stage& stage) {
    return dynamic_cast<BusyIndicator*>(stage.root()->childAt(kCalLoaderDepth));
}

surface::DisplayObject* StageLayers::openDropDownLayer(surface::Stage& stage) {
    return stage.root()->createChild("list", kDropDownDepth);
}

}  // namespace vnl
