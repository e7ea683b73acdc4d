#include "surface/stage.h"

#include "surface/mask_clip.h"
#include "surface/stage_impl.h"
#include "surface/text_field.h"

#include <algorithm>

namespace surface {

void Stage::Impl::dragTo(QPointF stagePoint) {
    DisplayObject* o = dragged.get();
    if (!o) return;
    QPointF pp = o->parent_ ? o->parent_->globalToLocal(stagePoint) : stagePoint;
    QPointF pos = pp + dragOffset;
    if (dragLimits) {
        pos.setX(std::clamp(pos.x(), dragLimits->left(), dragLimits->right()));
        pos.setY(std::clamp(pos.y(), dragLimits->top(), dragLimits->bottom()));
    }
    o->setPosition(pos.x(), pos.y());
}

void Stage::Impl::dispatchMouse(MouseEvent event, int delta, const DisplayObject* inside) {
    std::vector<ListenerId> ids;
    ids.reserve(mouseListeners.size());
    for (const auto& e : mouseListeners) ids.push_back(e.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(mouseListeners.begin(), mouseListeners.end(),
                               [id](const MouseEntry& e) { return e.id == id; });
        if (it == mouseListeners.end()) continue;
        if (it->owned && it->owner.expired()) continue;
        if (inside && it->owned) {
            bool within = false;
            for (const DisplayObject* up = inside; up && !within; up = up->parent()) within = up == it->owner.get();
            if (within) continue;
        }
        MouseListener l = it->listener;  // a copy: the listener may remove itself
        switch (event) {
        case MouseEvent::Down: callCopy(l.onMouseDown); break;
        case MouseEvent::Move: callCopy(l.onMouseMove); break;
        case MouseEvent::Up: callCopy(l.onMouseUp); break;
        case MouseEvent::Wheel: callCopy(l.onMouseWheel, delta); break;
        }
    }
    std::erase_if(mouseListeners, [](const MouseEntry& e) { return e.owned && e.owner.expired(); });
}

DisplayObject* Stage::Impl::findTarget(DisplayObject* node, QPointF p, const QTransform& parentT,
                                       bool ancestorTakes) const {
    if (!node->visible_ || node->isMask()) return nullptr;
    QTransform t = node->localTransform() * parentT;
    QRectF sb = node->subtreeBoundsLocal();
    if (sb.isNull()) return nullptr;
    if (!t.mapRect(sb).contains(p)) return nullptr;
    if (const DisplayObject* m = node->mask_.get())
        if (!maskContains(m, p)) return nullptr;
    bool ok = false;
    QTransform inv = t.inverted(&ok);
    if (!ok) return nullptr;
    QPointF local = inv.map(p);

    bool handlers = node->enabled_ && node->hasPointerHandlers();
    bool selfTakes = handlers || (!ancestorTakes && node->takesPointerItself());
    for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
        if (DisplayObject* r = findTarget(it->second.get(), p, t, ancestorTakes || handlers)) return r;
    }
    if (selfTakes && node->hitLocal(local)) return node;
    return nullptr;
}

void Stage::Impl::updateHover() {
    if (!q->buttonDown_ && hoverSerial == changeSerial && hoverPoint == q->pointer_) return;
    // While the button is held the hover is left as it is: the first check after the
    // release must run even where nothing moved since.
    hoverSerial = q->buttonDown_ ? 0 : changeSerial;
    hoverPoint = q->pointer_;
    if (q->buttonDown_) {
        DisplayObject* pr = pressed.get();
        if (!pr) return;
        bool over = q->pointerTargetAt(q->pointer_) == pr;
        if (over != pressedOver) {
            pressedOver = over;
            if (over)
                callCopy(pr->pointerHandler(PointerHandler::DragOver));
            else
                callCopy(pr->pointerHandler(PointerHandler::DragOut));
        }
        updateCursor();
        return;
    }
    DisplayObject* target = q->pointerTargetAt(q->pointer_);
    DisplayObject* old = q->hovered_.get();
    if (target != old) {
        q->hovered_ = Weak<DisplayObject>(target);
        if (old && old->enabled_) callCopy(old->pointerHandler(PointerHandler::RollOut));
        // The roll-out handler may have removed the new target.
        if (target && target->isAlive() && target->enabled_) callCopy(target->pointerHandler(PointerHandler::RollOver));
    }
    updateCursor();
}

void Stage::Impl::updateCursor() {
    DisplayObject* o = q->buttonDown_ && pressed ? pressed.get() : q->hovered_.get();
    Cursor c = Cursor::Arrow;
    if (o && o->isAlive()) {
        if (o->enabled_ && o->hasPointerHandlers())
            c = o->handCursor_ ? Cursor::Hand : Cursor::Arrow;
        else if (o->takesPointerItself())
            c = Cursor::IBeam;
    }
    if (c != q->cursor_) {
        q->cursor_ = c;
        callCopy(q->cursorChanged_, c);
    }
}

DisplayObject* Stage::pointerTargetAt(QPointF p) const { return d_->findTarget(root_.get(), p, QTransform(), false); }

void Stage::pointerPress(QPointF p, int modifiers) {
    Impl::Scope scope(d_.get());
    pointer_ = p;
    buttonDown_ = true;
    d_->dispatchMouse(Impl::MouseEvent::Down);
    DisplayObject* target = pointerTargetAt(p);
    d_->pressed = Weak<DisplayObject>(target);
    d_->pressedOver = target != nullptr;
    if (target && hovered_.get() != target) {
        // A press without a move before it: the target is entered first.
        DisplayObject* old = hovered_.get();
        hovered_ = Weak<DisplayObject>(target);
        if (old) callCopy(old->pointerHandler(Impl::PointerHandler::RollOut));
        if (target->isAlive()) callCopy(target->pointerHandler(Impl::PointerHandler::RollOver));
    }
    auto* field = dynamic_cast<TextField*>(target);
    if (field && !field->hasPointerHandlers() && field->isAlive()) {
        bool extend = (modifiers & Qt::ShiftModifier) && focus() == field;
        setFocus(field);
        d_->selecting = Weak<TextField>(field);
        field->pointerPress(field->globalToLocal(p), extend);
    } else {
        setFocus(nullptr);
        if (target && target->isAlive()) callCopy(target->pointerHandler(Impl::PointerHandler::Press));
    }
    d_->updateCursor();
}

void Stage::pointerMove(QPointF p) {
    Impl::Scope scope(d_.get());
    pointer_ = p;
    d_->dispatchMouse(Impl::MouseEvent::Move);
    d_->dragTo(p);
    if (buttonDown_)
        if (TextField* f = d_->selecting.get()) f->pointerDrag(f->globalToLocal(p));
    d_->updateHover();
}

void Stage::pointerRelease(QPointF p) {
    Impl::Scope scope(d_.get());
    pointer_ = p;
    buttonDown_ = false;
    if (TextField* f = d_->selecting.get()) f->pointerRelease();
    d_->selecting.reset();
    d_->dispatchMouse(Impl::MouseEvent::Up);
    DisplayObject* pr = d_->pressed.get();
    d_->pressed.reset();
    if (pr && pr->enabled_) {
        bool over = pointerTargetAt(p) == pr;
        if (over) {
            callCopy(pr->pointerHandler(Impl::PointerHandler::Release));
        } else {
            callCopy(pr->pointerHandler(Impl::PointerHandler::ReleaseOutside));
            // The pointer left it while pressed: end its hover so over/out stay paired.
            if (pr->isAlive() && hovered_.get() == pr) {
                hovered_.reset();
                callCopy(pr->pointerHandler(Impl::PointerHandler::RollOut));
            }
        }
    }
    d_->updateHover();
}

void Stage::activate(DisplayObject* object) {
    if (!object || !object->isAlive() || !object->enabled_) return;
    Impl::Scope scope(d_.get());
    // The press happens where the object is, so that watches for presses outside an
    // open list or pop-up judge it as they would judge a click on it.
    const QPointF was = pointer_;
    pointer_ = object->localToGlobal(object->bounds().center());
    buttonDown_ = true;
    d_->dispatchMouse(Impl::MouseEvent::Down, 0, object);
    setFocus(nullptr);
    if (object->isAlive()) callCopy(object->pointerHandler(Impl::PointerHandler::Press));
    buttonDown_ = false;
    d_->dispatchMouse(Impl::MouseEvent::Up, 0, object);
    if (object->isAlive() && object->enabled_) callCopy(object->pointerHandler(Impl::PointerHandler::Release));
    pointer_ = was;
    d_->updateHover();
}

// A field that takes the pointer itself (no handlers of its own) under p, or nullptr.
static TextField* pressedField(DisplayObject* target) {
    auto* field = dynamic_cast<TextField*>(target);
    return field && !field->hasPointerHandlers() && field->isAlive() ? field : nullptr;
}

MenuItems Stage::contextPress(QPointF p) {
    Impl::Scope scope(d_.get());
    if (TextField* field = pressedField(pointerTargetAt(p)); field && focus() != field) setFocus(field);
    return contextMenuAt(p);
}

void Stage::middlePress(QPointF p) {
    Impl::Scope scope(d_.get());
    TextField* field = pressedField(pointerTargetAt(p));
    if (!field || field->kind() != TextField::Kind::Input || !setFocus(field) || !field->isAlive()) return;
    field->pastePress(field->globalToLocal(p), clipboardText(ClipboardMode::Selection));
}

void Stage::wheel(QPointF p, int delta) {
    Impl::Scope scope(d_.get());
    pointer_ = p;
    d_->dispatchMouse(Impl::MouseEvent::Wheel, delta);
}

void Stage::pointerLeave() {
    Impl::Scope scope(d_.get());
    if (buttonDown_) return;
    DisplayObject* old = hovered_.get();
    hovered_.reset();
    pointer_ = QPointF(-1e6, -1e6);
    if (old) callCopy(old->pointerHandler(Impl::PointerHandler::RollOut));
    d_->updateCursor();
}

Stage::ListenerId Stage::addMouseListener(MouseListener listener, DisplayObject* owner) {
    ListenerId id = d_->nextId++;
    d_->mouseListeners.push_back({id, std::move(listener), owner != nullptr, Weak<DisplayObject>(owner)});
    return id;
}

void Stage::removeMouseListener(ListenerId id) {
    std::erase_if(d_->mouseListeners, [id](const Impl::MouseEntry& e) { return e.id == id; });
}

}  // namespace surface
