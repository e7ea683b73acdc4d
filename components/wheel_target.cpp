#include "components/wheel_target.h"

#include "surface/stage.h"

namespace vnl::components {

bool wheelIsFor(const surface::DisplayObject& owner, const QRectF& area) {
    surface::Stage* s = owner.stage();
    if (!s || !owner.isAlive()) return false;
    for (const surface::DisplayObject* a = &owner; a; a = a->parent())
        if (!a->visible()) return false;
    const QPointF p = s->pointer();
    if (!area.contains(owner.globalToLocal(p))) return false;
    const surface::DisplayObject* target = s->pointerTargetAt(p);
    for (const surface::DisplayObject* o = target; o; o = o->parent())
        if (o == &owner) return true;
    return target == nullptr;
}

}  // namespace vnl::components
