#include "components/shown_area.h"

#include "surface/display_object.h"
#include "surface/stage.h"

#include <optional>

namespace vnl {

namespace {

bool paintsSomething(const surface::Graphics& g) {
    for (const auto& fill : g.fills())
        if (fill.brush.style() != Qt::SolidPattern || fill.brush.color().alpha() > 0) return true;
    return false;
}

// `clip` is the stage rectangle the masks above `o` leave, or null when none does.
void collect(const surface::DisplayObject& o, const surface::DisplayObject* except, const QTransform& parentToStage,
             std::optional<QRectF> clip, QRectF& area) {
    if (&o == except || !o.visible() || o.alpha() <= 0 || o.isMask()) return;
    const QTransform toStage = o.localTransform() * parentToStage;
    if (const surface::DisplayObject* mask = o.mask()) {
        const QRectF window = mask->bounds(o.stage()->root());
        clip = clip ? clip->intersected(window) : window;
    }
    if (paintsSomething(o.graphics())) {
        QRectF painted = toStage.mapRect(o.graphics().bounds());
        if (clip) painted = painted.intersected(*clip);
        if (!painted.isEmpty()) area = area.isNull() ? painted : area.united(painted);
    }
    for (const surface::DisplayObject* c : o.children()) collect(*c, except, toStage, clip, area);
}

}  // namespace

QRectF shownArea(const surface::Stage& stage, const surface::DisplayObject* except) {
    QRectF area;
    collect(*stage.root(), except, QTransform(), std::nullopt, area);
    return area;
}

}  // namespace vnl
