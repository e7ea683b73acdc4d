#include "components/row_label.h"

#include <limits>

#include "surface/display_object.h"
#include "surface/text_field.h"

namespace vnl::components {

QString rowLabel(const surface::DisplayObject& control) {
    const surface::DisplayObject* parent = control.parent();
    if (!parent) return {};
    const QRectF box = control.localTransform().mapRect(control.bounds());
    const double middle = box.center().y();
    const surface::TextField* best = nullptr;
    double bestGap = std::numeric_limits<double>::max();
    for (const surface::DisplayObject* sibling : parent->children()) {
        const auto* label = dynamic_cast<const surface::TextField*>(sibling);
        if (!label || sibling == &control || !label->visible() || label->kind() == surface::TextField::Kind::Input)
            continue;
        const QString text = label->text().trimmed();
        if (text.isEmpty()) continue;
        const QRectF at = label->localTransform().mapRect(label->bounds());
        // Labels sit left of their control; a little overlap is the label's box, not its text.
        const double gap = box.left() - at.right();
        if (gap < -4 || at.top() > middle || at.bottom() < middle) continue;
        if (gap < bestGap) {
            bestGap = gap;
            best = label;
        }
    }
    return best ? best->text().trimmed() : QString();
}

}  // namespace vnl::components
