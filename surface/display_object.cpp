#include "surface/display_object.h"

#include "surface/accessible.h"
#include "surface/mask_clip.h"
#include "surface/stage.h"
#include "surface/stage_impl.h"
#include "surface/text_field.h"

#include <QPainter>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace surface {

namespace detail {
namespace {
std::optional<Placement>& pendingPlacement() {
    static thread_local std::optional<Placement> p;
    return p;
}
}  // namespace
void pushPlacement(Placement p) { pendingPlacement() = std::move(p); }
}  // namespace detail

DisplayObject::DisplayObject() : life_(std::make_shared<int>(0)), graphics_(this) {
    auto& p = detail::pendingPlacement();
    // Objects exist only inside a stage's tree: createChild (or the Stage for the
    // root) says where this one goes.
    assert(p.has_value() && "display objects are made with createChild");
    if (p) {
        stage_ = p->stage;
        parent_ = p->parent;
        name_ = std::move(p->name);
        depth_ = p->depth;
        p.reset();
    }
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::setName(std::string name) { name_ = std::move(name); }

void DisplayObject::setAccessible(Accessible description) {
    accessible_ = std::make_shared<const Accessible>(std::move(description));
}

std::string DisplayObject::path() const {
    if (!parent_) return {};
    std::string up = parent_->path();
    return up.empty() ? name_ : up + "." + name_;
}

TextField* DisplayObject::createTextField(std::string name, int depth, double x, double y, double width,
                                          double height) {
    TextField* t = createChild<TextField>(std::move(name), depth, width, height);
    t->setPosition(x, y);
    return t;
}

DisplayObject* DisplayObject::child(std::string_view name) const {
    for (const auto& [depth, c] : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

DisplayObject* DisplayObject::childAt(int depth) const {
    auto it = children_.find(depth);
    return it == children_.end() ? nullptr : it->second.get();
}

std::vector<DisplayObject*> DisplayObject::children() const {
    std::vector<DisplayObject*> out;
    out.reserve(children_.size());
    for (const auto& [depth, c] : children_) out.push_back(c.get());
    return out;
}

int DisplayObject::nextHighestDepth() const { return children_.empty() ? 0 : children_.rbegin()->first + 1; }

void DisplayObject::prepareDepth(int depth) { removeChild(depth); }

void DisplayObject::adopt(std::unique_ptr<DisplayObject> child) {
    DisplayObject* raw = child.get();
    children_[raw->depth_] = std::move(child);
    if (!isAlive()) {
        // Made under an object that died meanwhile: it is born dead.
        raw->die();
    }
    if (stage_) {
        stage_->d_->loadQueue.push_back(Weak<DisplayObject>(raw));
        // Inside an entry point the step runs at its end; outside, a frame runs it.
        if (stage_->d_->eventDepth == 0) stage_->d_->wantTicks();
        raw->invalidate();
    }
}

bool DisplayObject::removeChild(int depth) {
    auto it = children_.find(depth);
    if (it == children_.end()) return false;
    std::unique_ptr<DisplayObject> victim = std::move(it->second);
    children_.erase(it);
    victim->invalidate();
    invalidateBoundsUpwards();
    victim->die();
    if (stage_) stage_->d_->graveyard.push_back(std::move(victim));
    // Without a stage nothing can still be running inside it; free at once.
    return true;
}

void DisplayObject::remove() {
    if (parent_ && isAlive()) parent_->removeChild(depth_);
}

void DisplayObject::swapDepths(int depth) {
    if (!parent_ || depth == depth_ || !isAlive()) return;
    auto& siblings = parent_->children_;
    auto mine = siblings.find(depth_);
    if (mine == siblings.end()) return;
    std::unique_ptr<DisplayObject> self = std::move(mine->second);
    siblings.erase(mine);
    auto other = siblings.find(depth);
    if (other != siblings.end()) {
        std::unique_ptr<DisplayObject> o = std::move(other->second);
        siblings.erase(other);
        o->depth_ = depth_;
        o->invalidate();
        siblings[depth_] = std::move(o);
    }
    depth_ = depth;
    siblings[depth] = std::move(self);
    invalidate();
}

void DisplayObject::die() {
    if (!life_) return;
    pointerSetupChanged();
    // A destroy hook may remove siblings meanwhile: walk a snapshot (removed
    // objects stay allocated until the event ends).
    for (DisplayObject* c : children()) c->die();
    life_.reset();
    if (stage_) {
        // Masks drawn over others: the masked objects repaint without them.
        for (auto& m : maskedBy_)
            if (DisplayObject* o = m.get()) o->invalidate();
    }
    std::vector<Callback> hooks;
    hooks.swap(destroyHooks_);
    for (auto& h : hooks)
        if (h) h();
}

void DisplayObject::addDestroyHook(Callback cb) {
    if (cb) destroyHooks_.push_back(std::move(cb));
}

// ---- placement ------------------------------------------------------------------

void DisplayObject::setX(double x) {
    if (x == x_) return;
    invalidate();
    x_ = x;
}
void DisplayObject::setY(double y) {
    if (y == y_) return;
    invalidate();
    y_ = y;
}
void DisplayObject::setPosition(double x, double y) {
    if (x == x_ && y == y_) return;
    invalidate();
    x_ = x;
    y_ = y;
}
void DisplayObject::setScaleX(double s) {
    if (s == scaleX_) return;
    invalidate();
    scaleX_ = s;
}
void DisplayObject::setScaleY(double s) {
    if (s == scaleY_) return;
    invalidate();
    scaleY_ = s;
}
void DisplayObject::setScale(double sx, double sy) {
    setScaleX(sx);
    setScaleY(sy);
}
void DisplayObject::setRotation(double degrees) {
    if (degrees == rotation_) return;
    invalidate();
    rotation_ = degrees;
}
void DisplayObject::setAlpha(double alpha) {
    if (alpha == alpha_) return;
    invalidate();
    alpha_ = alpha;
}
void DisplayObject::setVisible(bool visible) {
    if (visible == visible_) return;
    invalidate();
    visible_ = visible;
    invalidateBoundsUpwards();
}

double DisplayObject::property(std::string_view name) const {
    if (name == "_x") return x_;
    if (name == "_y") return y_;
    if (name == "_alpha") return alpha_;
    if (name == "_xscale") return scaleX_ * 100;
    if (name == "_yscale") return scaleY_ * 100;
    if (name == "_rotation") return rotation_;
    if (name == "_visible") return visible_ ? 1 : 0;
    if (name == "_width") return width();
    if (name == "_height") return height();
    return std::numeric_limits<double>::quiet_NaN();
}

bool DisplayObject::setProperty(std::string_view name, double value) {
    if (name == "_x")
        setX(value);
    else if (name == "_y")
        setY(value);
    else if (name == "_alpha")
        setAlpha(value);
    else if (name == "_xscale")
        setScaleX(value / 100);
    else if (name == "_yscale")
        setScaleY(value / 100);
    else if (name == "_rotation")
        setRotation(value);
    else if (name == "_visible")
        setVisible(value != 0);
    else
        return false;
    return true;
}

// ---- masks ----------------------------------------------------------------------

void DisplayObject::setMask(DisplayObject* mask) {
    if (mask == mask_.get()) return;
    invalidate();
    if (DisplayObject* old = mask_.get()) {
        old->invalidate();
        std::erase_if(old->maskedBy_, [this](const Weak<DisplayObject>& w) { return w.get() == this || w.expired(); });
        old->invalidateBoundsUpwards();
    }
    mask_ = Weak<DisplayObject>(mask);
    if (mask && mask != this) {
        mask->invalidate();
        // A list that rebuilds its masked layer leaves a dead entry each time.
        std::erase_if(mask->maskedBy_, [](const Weak<DisplayObject>& w) { return w.expired(); });
        mask->maskedBy_.push_back(Weak<DisplayObject>(this));
        if (stage_) {
            auto& masks = stage_->d_->masks;
            std::erase_if(masks, [](const Weak<DisplayObject>& w) { return !w.get() || !w.get()->isMask(); });
            if (std::find(masks.begin(), masks.end(), mask) == masks.end()) masks.push_back(Weak<DisplayObject>(mask));
        }
        // The mask stops painting: its parent's painted bounds change.
        mask->invalidateBoundsUpwards();
    }
}

// ---- coordinates ----------------------------------------------------------------

QTransform DisplayObject::localTransform() const {
    QTransform t;
    t.translate(x_, y_);
    if (rotation_ != 0) t.rotate(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t.scale(scaleX_, scaleY_);
    return t;
}

QTransform DisplayObject::globalTransform() const {
    QTransform t = localTransform();
    for (const DisplayObject* a = parent_; a; a = a->parent_) t = t * a->localTransform();
    return t;
}

QPointF DisplayObject::localToGlobal(QPointF p) const { return globalTransform().map(p); }

QPointF DisplayObject::globalToLocal(QPointF p) const {
    bool ok = false;
    QTransform inv = globalTransform().inverted(&ok);
    return ok ? inv.map(p) : QPointF();
}

QRectF DisplayObject::contentBounds() const { return graphics_.bounds(); }

bool DisplayObject::contentContains(QPointF p) const { return graphics_.contains(p); }

QRectF DisplayObject::subtreeBoundsLocal() const {
    if (subtreeBoundsValid_) return subtreeBounds_;
    QRectF r = contentBounds();
    for (const auto& [depth, c] : children_) {
        if (!c->visible_ || c->isMask()) continue;
        QRectF cb = c->subtreeBoundsLocal();
        if (cb.isNull()) continue;
        QRectF m = c->localTransform().mapRect(cb);
        r = r.isNull() ? m : r.united(m);
    }
    subtreeBounds_ = r;
    subtreeBoundsValid_ = true;
    return r;
}

void DisplayObject::invalidateBoundsUpwards() {
    // No early stop at an already stale object: a parent measures neither hidden
    // children nor masks, nor children made while an ancestor was hidden, so a
    // stale child may sit under a parent whose cache is still valid.
    for (DisplayObject* a = this; a; a = a->parent_) a->subtreeBoundsValid_ = false;
}

QRectF DisplayObject::bounds(const DisplayObject* space) const {
    QRectF local = subtreeBoundsLocal();
    if (local.isNull()) local = QRectF(0, 0, 0, 0);
    if (!space || space == this) return local;
    QTransform toSpace = globalTransform();
    bool ok = false;
    QTransform inv = space->globalTransform().inverted(&ok);
    if (!ok) return {};
    return (toSpace * inv).mapRect(local);
}

double DisplayObject::width() const { return localTransform().mapRect(subtreeBoundsLocal()).width(); }

double DisplayObject::height() const { return localTransform().mapRect(subtreeBoundsLocal()).height(); }

QPointF DisplayObject::mousePosition() const { return stage_ ? globalToLocal(stage_->pointer()) : QPointF(); }

bool DisplayObject::hitLocal(QPointF local) const {
    if (contentContains(local)) return true;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const DisplayObject* c = it->second.get();
        if (!c->visible_ || c->isMask()) continue;
        bool ok = false;
        QTransform inv = c->localTransform().inverted(&ok);
        if (!ok) continue;
        QPointF cp = inv.map(local);
        if (!c->subtreeBoundsLocal().contains(cp)) continue;
        if (const DisplayObject* m = c->mask_.get())
            if (!maskContains(m, c->localToGlobal(cp))) continue;
        if (c->hitLocal(cp)) return true;
    }
    return false;
}

bool DisplayObject::hitTest(QPointF stagePoint, bool shape) const {
    if (!isAlive()) return false;
    for (const DisplayObject* a = this; a; a = a->parent_) {
        if (!a->visible_) return false;
        if (const DisplayObject* m = a->mask_.get())
            if (!maskContains(m, stagePoint)) return false;
    }
    bool ok = false;
    QTransform inv = globalTransform().inverted(&ok);
    if (!ok) return false;
    QPointF local = inv.map(stagePoint);
    if (!shape) return bounds(stage_ ? stage_->root() : nullptr).contains(stagePoint);
    return subtreeBoundsLocal().contains(local) && hitLocal(local);
}

// ---- pointer --------------------------------------------------------------------

void DisplayObject::pointerSetupChanged() {
    if (stage_) ++stage_->d_->changeSerial;
}

void DisplayObject::setPointerHandler(PointerHandler which, Callback cb) {
    pointerHandlers_[static_cast<std::size_t>(which)] = std::move(cb);
    pointerSetupChanged();
}

void DisplayObject::setOnPress(Callback cb) { setPointerHandler(PointerHandler::Press, std::move(cb)); }
void DisplayObject::setOnRelease(Callback cb) { setPointerHandler(PointerHandler::Release, std::move(cb)); }
void DisplayObject::setOnReleaseOutside(Callback cb) {
    setPointerHandler(PointerHandler::ReleaseOutside, std::move(cb));
}
void DisplayObject::setOnRollOver(Callback cb) { setPointerHandler(PointerHandler::RollOver, std::move(cb)); }
void DisplayObject::setOnRollOut(Callback cb) { setPointerHandler(PointerHandler::RollOut, std::move(cb)); }
void DisplayObject::setOnDragOver(Callback cb) { setPointerHandler(PointerHandler::DragOver, std::move(cb)); }
void DisplayObject::setOnDragOut(Callback cb) { setPointerHandler(PointerHandler::DragOut, std::move(cb)); }

void DisplayObject::clearPointerHandlers() {
    for (Callback& cb : pointerHandlers_) cb = nullptr;
    pointerSetupChanged();
}

bool DisplayObject::hasPointerHandlers() const {
    return std::any_of(pointerHandlers_.begin(), pointerHandlers_.end(),
                       [](const Callback& cb) { return static_cast<bool>(cb); });
}

void DisplayObject::setEnabled(bool on) {
    enabled_ = on;
    pointerSetupChanged();
}

void DisplayObject::startDrag(bool lockCenter, std::optional<QRectF> limits) {
    if (!stage_ || !isAlive()) return;
    Stage::Impl* d = stage_->d_.get();
    d->dragged = Weak<DisplayObject>(this);
    d->dragLimits = limits ? std::optional<QRectF>(limits->normalized()) : std::nullopt;
    QPointF pp = parent_ ? parent_->globalToLocal(stage_->pointer()) : stage_->pointer();
    d->dragOffset = lockCenter ? QPointF() : QPointF(x_, y_) - pp;
    d->dragTo(stage_->pointer());
}

void DisplayObject::stopDrag() {
    if (!stage_) return;
    Stage::Impl* d = stage_->d_.get();
    if (d->dragged.get() == this || d->dragged.expired()) d->dragged.reset();
}

// ---- tick, load -----------------------------------------------------------------

void DisplayObject::setOnTick(Callback cb) {
    onTick_ = std::move(cb);
    if (onTick_ && !tickRegistered_ && stage_ && isAlive()) {
        tickRegistered_ = true;
        stage_->d_->tickers.push_back(Weak<DisplayObject>(this));
    }
    if (onTick_ && stage_ && isAlive()) stage_->d_->wantTicks();
}

void DisplayObject::onLoad() { callCopy(onLoadCb_); }

// ---- painting -------------------------------------------------------------------

void DisplayObject::paintContent(QPainter& painter) const { graphics_.paint(painter); }

QString DisplayObject::dumpText() const { return {}; }

void DisplayObject::invalidate() {
    if (stage_ && isAlive()) stage_->d_->objectChanged(this);
}

void DisplayObject::contentChanged() {
    invalidate();
    invalidateBoundsUpwards();
}

}  // namespace surface

namespace surface {

bool DisplayObject::offerKey(int key, int modifiers, const QString& text) {
    if (!onKey_ || !isAlive()) return false;
    const KeyHandler handler = onKey_;
    return handler(key, modifiers, text);
}

void DisplayObject::setFocusable(bool on, int tabIndex) {
    focusable_ = on;
    focusTabIndex_ = on && tabIndex >= 0 ? tabIndex : -1;
    if (!on && holdsFocus()) stage_->setFocusObject(nullptr);
}

bool DisplayObject::holdsFocus() const { return stage_ && isAlive() && stage_->focusObject() == this; }

}  // namespace surface
