#include "components/focus_cycle.h"

#include <algorithm>
#include <vector>

#include "surface/stage.h"

namespace vnl::components {

bool within(const surface::DisplayObject* object, const surface::DisplayObject& scope) {
    for (; object; object = object->parent())
        if (object == &scope) return true;
    return false;
}

bool cycleFocusWithin(surface::DisplayObject& scope, bool backwards) {
    surface::Stage* stage = scope.stage();
    if (!stage) return false;
    std::vector<surface::DisplayObject*> order = stage->focusOrder();
    std::erase_if(order, [&scope](const surface::DisplayObject* o) { return !within(o, scope); });
    if (order.empty()) return false;
    const auto at = std::find(order.begin(), order.end(), stage->focusObject());
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t next;
    if (at == order.end())
        next = backwards ? n - 1 : 0;
    else
        next = ((at - order.begin()) + (backwards ? n - 1 : 1)) % n;
    return stage->setFocusObject(order[static_cast<std::size_t>(next)]);
}

}  // namespace vnl::components
