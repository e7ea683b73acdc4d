#include "components/stage_layers.h"

#include "components/busy_indicator.h"
#include "surface/stage.h"

namespace vnl {

surface::DisplayObject* StageLayers::win(surface::Stage& stage) { return stage.root()->childAt(kWinDepth); }

BusyIndicator* StageLayers::calLoader(surface::Stage& stage) {
    return dynamic_cast<BusyIndicator*>(stage.root()->childAt(kCalLoaderDepth));
}

surface::DisplayObject* StageLayers::dropDownLayer(surface::Stage& stage) {
    auto* root = stage.root();
    if (auto* layer = root->childAt(kDropDownDepth)) return layer;
    return root->createChild("dropDown", kDropDownDepth);
}

}  // namespace vnl
