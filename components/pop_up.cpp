#include "components/pop_up.h"

#include "components/focus_cycle.h"
#include "components/message_window.h"
#include "components/stage_layers.h"
#include "surface/stage.h"

namespace vnl {

namespace {

PopUp* openPopUp(const surface::DisplayObject& anywhere) {
    surface::Stage* stage = anywhere.stage();
    surface::DisplayObject* win = stage ? StageLayers::win(*stage) : nullptr;
    auto* open = win ? dynamic_cast<PopUp*>(win->childAt(0)) : nullptr;
    return open && !dynamic_cast<components::window*>(open) ? open : nullptr;
}

}  // namespace

void closePopUpAround(const surface::DisplayObject& control) {
    if (PopUp* open = openPopUp(control); open && !components::within(&control, *open)) open->close();
}

void closePopUp(const surface::DisplayObject& anywhere) {
    if (PopUp* open = openPopUp(anywhere)) open->close();
}

}  // namespace vnl
