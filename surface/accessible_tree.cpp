#include "surface/accessible_tree.h"

#include "surface/accessible_object.h"
#include "surface/display_object.h"
#include "surface/stage.h"
#include "surface/stage_impl.h"

#include <QAccessibleInterface>
#include <QtMath>

#include <algorithm>
#include <bit>
#include <set>

namespace surface {

QRectF accessibleBox(const DisplayObject& o) {
    const Accessible* a = o.accessible();
    return o.globalTransform().mapRect(a && a->box ? a->box() : o.bounds());
}

namespace {

QRectF stageBox(const DisplayObject& o) { return o.globalTransform().mapRect(o.bounds()); }

bool perceivable(const DisplayObject& o) { return o.visible() && o.alpha() > 0 && !o.isMask(); }

// What the masks of `o` and its ancestors leave of the stage (stage pixels); empty when
// `o` or an ancestor is not perceivable at all.
QRectF windowOf(const DisplayObject& o) {
    QRectF window(0, 0, Stage::kSurfaceWidth, Stage::kSurfaceHeight);
    for (const DisplayObject* up = &o; up; up = up->parent()) {
        if (up->parent() && !perceivable(*up)) return {};
        if (const DisplayObject* m = up->mask()) window &= stageBox(*m);
    }
    return window;
}

// Whether enough of `box` shows through `window` to be read: half of it each way, or
// 8 pixels of a larger box (a row scrolled nearly out of its list's window is not).
bool meets(const QRectF& box, const QRectF& window) {
    const QRectF seen = box & window;
    if (seen.isEmpty()) return false;
    return seen.width() >= std::min(box.width() / 2, 8.0) && seen.height() >= std::min(box.height() / 2, 8.0);
}

}  // namespace

void AccessibleTree::collectChildren(const DisplayObject& node, const QRectF& window, const QRegion& shape,
                                     std::vector<DisplayObject*>& out) const {
    for (DisplayObject* c : node.children()) {
        if (!perceivable(*c)) continue;
        QRectF inner = window;
        if (const DisplayObject* m = c->mask()) inner &= stageBox(*m);
        if (inner.isEmpty()) continue;
        if (!c->accessible()) {
            if (meets(stageBox(*c), inner)) collectChildren(*c, inner, shape, out);
        } else if (readable(*c, inner, shape)) {
            out.push_back(c);
        }
    }
}

bool AccessibleTree::readable(const DisplayObject& object, const QRectF& window, const QRegion& shape) const {
    const QRectF box = accessibleBox(object);
    if (!meets(box, window)) return false;
    const QRectF seen = box & window;
    // Whole pixels that the box covers at least in part.
    const QRect pixels(QPoint(qFloor(seen.left()), qFloor(seen.top())),
                       QPoint(qCeil(seen.right()) - 1, qCeil(seen.bottom()) - 1));
    return shape.intersects(pixels) && !covered(object, seen);
}

namespace {

bool holds(const DisplayObject& ancestor, const DisplayObject& object) {
    for (const DisplayObject* up = object.parent(); up; up = up->parent())
        if (up == &ancestor) return true;
    return false;
}

// Whether an opaque fill drawn after `skip` covers `p`, searched from `node` on in
// drawing order; `after` turns true once `skip` has been passed. Where `reach` is false
// (outside a mask or the bounds above), nothing can cover p: the walk only looks for
// `skip`.
bool coveredFrom(const DisplayObject& node, const DisplayObject& skip, QPointF p, double alpha, bool reach,
                 bool& after) {
    for (const DisplayObject* c : node.children()) {
        if (c == &skip) {
            after = true;
            continue;
        }
        if (!perceivable(*c)) continue;
        const bool inside = !after && holds(*c, skip);
        const DisplayObject* m = c->mask();
        const bool reaches = reach && c->globalTransform().mapRect(c->bounds()).contains(p) &&
                             (!m || m->hitTest(p, true));
        if (!reaches && !inside) continue;
        const double a = alpha * c->alpha() / 100;
        if (reaches && after && a >= 90) {
            const QPointF local = c->globalToLocal(p);
            for (const Graphics::Fill& f : c->graphics().fills())
                if (f.brush.isOpaque() && f.path.contains(local)) return true;
        }
        if (coveredFrom(*c, skip, p, a, reaches, after)) return true;
    }
    return false;
}

}  // namespace

bool AccessibleTree::covered(const DisplayObject& object, const QRectF& box) const {
    bool after = false;
    return coveredFrom(*stage_.root(), object, box.center(), 100, true, after);
}

QRegion AccessibleTree::windowShape() const {
    return host_.shown ? host_.shown() : QRegion(0, 0, Stage::kSurfaceWidth, Stage::kSurfaceHeight);
}

static_assert(sizeof(QAccessible::State) == sizeof(quint64));

quint64 stateBits(const QAccessible::State& s) {
    QAccessible::State told;
    told.disabled = s.disabled;
    told.focused = s.focused;
    told.checked = s.checked;
    told.selected = s.selected;
    told.expanded = s.expanded;
    told.invisible = s.invisible;
    return std::bit_cast<quint64>(told);
}

AccessibleTree::AccessibleTree(Stage& stage) : stage_(stage) {}

AccessibleTree::~AccessibleTree() {
    for (auto& [object, made] : made_) QAccessible::deleteAccessibleInterface(made.id);
}

QAccessibleInterface* AccessibleTree::hostInterface() const {
    return host_.interface ? host_.interface() : nullptr;
}

QPoint AccessibleTree::screenOrigin() const { return host_.origin ? host_.origin() : QPoint(); }

QRect AccessibleTree::toScreen(const QRectF& stageBox) const {
    const qreal k = host_.scale ? host_.scale() : 1.0;
    const QRectF logical = stageBox.translated(screenOrigin());
    return QRectF(logical.topLeft() * k, logical.size() * k).toRect();
}

QPointF AccessibleTree::fromScreen(const QPoint& screenPoint) const {
    const qreal k = host_.scale ? host_.scale() : 1.0;
    return QPointF(screenPoint) / k - QPointF(screenOrigin());
}

std::vector<DisplayObject*> AccessibleTree::childrenOf(const DisplayObject* object) const {
    std::vector<DisplayObject*> out;
    const DisplayObject& from = object ? *object : *stage_.root();
    if (!from.isAlive()) return out;
    const QRegion region = windowShape();
    if (cacheSerial_ != stage_.d_->changeSerial || region != cacheRegion_) {
        childrenCache_.clear();
        cacheSerial_ = stage_.d_->changeSerial;
        cacheRegion_ = region;
    }
    if (auto it = childrenCache_.find(&from); it != childrenCache_.end()) {
        for (const Weak<DisplayObject>& w : it->second)
            if (DisplayObject* c = w.get()) out.push_back(c);
        if (out.size() == it->second.size()) return out;
        out.clear();
    }
    out = findChildren(from, region);
    childrenCache_[&from] = std::vector<Weak<DisplayObject>>(out.begin(), out.end());
    return out;
}

std::vector<DisplayObject*> AccessibleTree::findChildren(const DisplayObject& from, const QRegion& shape) const {
    std::vector<DisplayObject*> out;
    if (const Accessible* a = from.accessible(); a && a->children) {
        for (DisplayObject* c : a->children())
            if (shownIn(c, shape)) out.push_back(c);
        return out;
    }
    const QRectF window = windowOf(from);
    if (window.isEmpty()) return out;
    collectChildren(from, window, shape, out);
    return out;
}

DisplayObject* AccessibleTree::parentOf(const DisplayObject* object) const {
    if (!object) return nullptr;
    for (DisplayObject* up = object->parent(); up; up = up->parent())
        if (up->accessible()) return up;
    return nullptr;
}

bool AccessibleTree::shown(const DisplayObject* object) const { return shownIn(object, windowShape()); }

bool AccessibleTree::shownIn(const DisplayObject* object, const QRegion& shape) const {
    if (!object || !object->isAlive() || !object->accessible() || !perceivable(*object)) return false;
    return readable(*object, windowOf(*object), shape);
}

QAccessibleInterface* AccessibleTree::interfaceFor(DisplayObject* object) {
    if (!object || !object->isAlive() || !object->accessible()) return nullptr;
    auto it = made_.find(object);
    if (it != made_.end()) {
        if (it->second.object.get() == object)
            if (QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second.id)) return iface;
        // An object that died left its place to a new one at the same address.
        QAccessible::deleteAccessibleInterface(it->second.id);
        made_.erase(it);
    }
    auto* iface = new AccessibleObject(*this, *object);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(iface);
    made_[object] = {Weak<DisplayObject>(object), id};
    return iface;
}

DisplayObject* AccessibleTree::focused() const {
    for (DisplayObject* o = stage_.focusObject(); o; o = o->parent())
        if (o->accessible()) return o;
    return nullptr;
}

void AccessibleTree::collect(const DisplayObject* parent, std::vector<Seen>& out) {
    for (DisplayObject* c : childrenOf(parent)) {
        Seen seen{Weak<DisplayObject>(c), c, Weak<DisplayObject>(const_cast<DisplayObject*>(parent)), parent == nullptr,
                  {}, {}, 0};
        const Accessible& a = *c->accessible();
        if (a.name) seen.name = a.name();
        if (a.value) seen.value = a.value();
        out.push_back(std::move(seen));
        collect(c, out);
    }
}

std::vector<AccessibleTree::Seen> AccessibleTree::snapshot() {
    std::vector<Seen> out;
    collect(nullptr, out);
    for (Seen& s : out) {
        // Only objects assistive technology has met need their states: the rest it
        // learns of whole when they appear.
        if (QAccessibleInterface* iface = met(s.key, s.object.get())) {
            s.states = stateBits(iface->state());
            if (s.value.isEmpty()) s.value = iface->text(QAccessible::Value);
        }
    }
    return out;
}

QAccessibleInterface* AccessibleTree::met(const DisplayObject* key, const DisplayObject* now) const {
    auto it = made_.find(key);
    if (it == made_.end() || it->second.object.get() != now) return nullptr;
    return QAccessible::accessibleInterface(it->second.id);
}

void AccessibleTree::send(QAccessibleEvent& event) {
    if (tap_) tap_(event);
    QAccessible::updateAccessibility(&event);
}

void AccessibleTree::forgetDead() {
    for (auto it = made_.begin(); it != made_.end();) {
        if (it->second.object.get()) {
            ++it;
            continue;
        }
        QAccessible::deleteAccessibleInterface(it->second.id);
        it = made_.erase(it);
    }
}

void AccessibleTree::settled() {
    if (!QAccessible::isActive() && !tap_) {
        // Nobody listens: nothing to compare with when somebody starts to.
        seen_.clear();
        focusSeen_.reset();
        forgetDead();
        return;
    }
    std::vector<Seen> now = snapshot();
    std::map<const DisplayObject*, const Seen*> before;
    for (const Seen& s : seen_)
        if (const DisplayObject* o = s.object.get()) before[o] = &s;

    // Parents whose children changed: nullptr for the top.
    std::set<DisplayObject*> reordered;
    const auto reorder = [&reordered](const Seen& s) {
        if (s.top || s.parent.get()) reordered.insert(s.parent.get());
    };
    const bool first = seen_.empty();
    for (Seen& s : now) {
        DisplayObject* o = s.object.get();
        auto it = before.find(o);
        if (it == before.end() || it->second->parent.get() != s.parent.get()) {
            if (first) continue;
            reorder(s);
            QAccessibleInterface* iface = interfaceFor(o);
            // Met now: what it shows is what the next comparison starts from.
            s.states = stateBits(iface->state());
            if (s.value.isEmpty()) s.value = iface->text(QAccessible::Value);
            QAccessibleEvent shown(iface, QAccessible::ObjectShow);
            send(shown);
            if (o->accessible()->role == Role::AlertMessage) {
                QAccessibleEvent alert(interfaceFor(o), QAccessible::Alert);
                send(alert);
            }
            continue;
        }
        const Seen& was = *it->second;
        QAccessibleInterface* iface = met(o, o);
        if (!iface) continue;
        if (was.name != s.name) {
            QAccessibleEvent named(iface, QAccessible::NameChanged);
            send(named);
        }
        if (was.value != s.value) {
            if (iface->role() == QAccessible::EditableText) {
                QAccessibleTextUpdateEvent updated(iface, 0, was.value, s.value);
                send(updated);
            }
            QAccessibleValueChangeEvent changed(iface, s.value);
            send(changed);
        }
        if (was.states != s.states) {
            QAccessibleStateChangeEvent stateChanged(iface, std::bit_cast<QAccessible::State>(was.states ^ s.states));
            send(stateChanged);
        }
    }
    std::set<const DisplayObject*> still;
    for (const Seen& s : now) still.insert(s.object.get());
    for (const Seen& s : seen_) {
        DisplayObject* o = s.object.get();
        if (o && still.count(o)) continue;
        reorder(s);
        // An object that died is told of as hidden too, through the interface it had.
        if (QAccessibleInterface* iface = met(s.key, o)) {
            QAccessibleEvent hidden(iface, QAccessible::ObjectHide);
            send(hidden);
        }
    }
    for (DisplayObject* parent : reordered) {
        QAccessibleInterface* iface = parent ? interfaceFor(parent) : hostInterface();
        if (!iface) continue;
        QAccessibleEvent reorder(iface, QAccessible::ObjectReorder);
        send(reorder);
    }

    DisplayObject* focus = focused();
    if (focus && focusSeen_.get() != focus) {
        QAccessibleEvent moved(interfaceFor(focus), QAccessible::Focus);
        send(moved);
    }
    focusSeen_ = Weak<DisplayObject>(focus);
    seen_ = std::move(now);
    forgetDead();
}

}  // namespace surface
