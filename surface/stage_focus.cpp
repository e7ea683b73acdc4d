#include "surface/stage.h"

#include "surface/stage_impl.h"
#include "surface/text_field.h"

#include <algorithm>
#include <functional>

namespace surface {

TextField* Stage::focus() const { return dynamic_cast<TextField*>(d_->focus.get()); }

DisplayObject* Stage::focusObject() const { return d_->focus.get(); }

static bool onStage(const DisplayObject* o, const DisplayObject* root) {
    const DisplayObject* a = o;
    for (; a; a = a->parent()) {
        if (!a->visible() || !a->isAlive()) return false;
        if (a == root) return true;
    }
    return false;
}

// Whether a control other than a text field may take the focus now.
static bool controlTakesFocus(const DisplayObject* o) { return o->focusable() && o->enabled(); }

bool Stage::setFocus(TextField* field) {
    if (field == d_->focus.get()) return true;
    if (field && (!field->enabled() || field->kind() == TextField::Kind::Static ||
                  (field->kind() == TextField::Kind::Dynamic && !field->selectable()) || !onStage(field, root_.get())))
        return false;
    return d_->moveFocus(field);
}

bool Stage::setFocusObject(DisplayObject* object) {
    if (auto* field = dynamic_cast<TextField*>(object)) return setFocus(field);
    if (object == d_->focus.get()) return true;
    if (object && (!controlTakesFocus(object) || !onStage(object, root_.get()))) return false;
    return d_->moveFocus(object);
}

bool Stage::Impl::moveFocus(DisplayObject* to) {
    Scope scope(this);
    focus = Weak<DisplayObject>(to);
    const auto tell = [](DisplayObject* o, bool in) {
        if (auto* field = dynamic_cast<TextField*>(o))
            field->focusChanged(in);
        else
            callCopy(o->onFocusChanged_, in);
    };
    // Only an object that heard its focus-in hears a focus-out: the old one's handler
    // may already have moved the focus on, past an object never told.
    if (DisplayObject* told = focusTold.get(); told && told != to) {
        focusTold.reset();
        tell(told, false);
    }
    if (to && to->isAlive() && focus.get() == to && focusTold.get() != to) {
        focusTold = Weak<DisplayObject>(to);
        tell(to, true);
    }
    return true;
}

std::vector<TextField*> Stage::tabOrder() const {
    std::vector<TextField*> out;
    for (DisplayObject* o : focusOrder())
        if (auto* f = dynamic_cast<TextField*>(o)) out.push_back(f);
    return out;
}

std::vector<DisplayObject*> Stage::focusOrder() const {
    std::vector<std::pair<int, DisplayObject*>> out;
    // Tree order (depth-first, lower depths first) breaks ties between equal indices.
    std::function<void(DisplayObject*)> walk = [&](DisplayObject* o) {
        if (!o->visible()) return;
        // Only what setFocusObject accepts: an object it refuses would stop the Tab key.
        if (auto* f = dynamic_cast<TextField*>(o)) {
            if (f->tabIndex() >= 0 && f->enabled() && f->selectable()) out.emplace_back(f->tabIndex(), f);
        } else if (o->focusTabIndex() >= 0 && controlTakesFocus(o)) {
            out.emplace_back(o->focusTabIndex(), o);
        }
        for (DisplayObject* c : o->children()) walk(c);
    };
    walk(root_.get());
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DisplayObject*> order;
    order.reserve(out.size());
    for (const auto& entry : out) order.push_back(entry.second);
    return order;
}

Stage::ListenerId Stage::addKeyListener(DisplayObject::KeyHandler handler, DisplayObject* owner) {
    const ListenerId id = d_->nextId++;
    d_->keyListeners.push_back({id, std::move(handler), owner != nullptr, Weak<DisplayObject>(owner)});
    return id;
}

void Stage::removeKeyListener(ListenerId id) {
    std::erase_if(d_->keyListeners, [id](const Impl::KeyEntry& e) { return e.id == id; });
}

void Stage::setKeyTarget(DisplayObject* object) { d_->keyTarget = Weak<DisplayObject>(object); }

bool Stage::keyPress(int key, int modifiers, const QString& text) {
    Impl::Scope scope(d_.get());
    std::erase_if(d_->keyListeners, [](const Impl::KeyEntry& e) { return e.owned && e.owner.expired(); });
    // Newest first; one removed meanwhile by another's handler is passed by.
    std::vector<ListenerId> ids;
    for (const auto& e : d_->keyListeners) ids.push_back(e.id);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        auto it = std::find_if(d_->keyListeners.begin(), d_->keyListeners.end(),
                               [&](const Impl::KeyEntry& e) { return e.id == *id; });
        if (it == d_->keyListeners.end() || (it->owned && it->owner.expired())) continue;
        const DisplayObject::KeyHandler handler = it->handler;
        if (handler && handler(key, modifiers, text)) return true;
    }

    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        std::vector<DisplayObject*> order = focusOrder();
        if (order.empty()) return false;
        bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        auto it = std::find(order.begin(), order.end(), focusObject());
        DisplayObject* next = nullptr;
        if (it == order.end()) {
            next = back ? order.back() : order.front();
        } else {
            std::ptrdiff_t i = it - order.begin();
            std::ptrdiff_t n = static_cast<std::ptrdiff_t>(order.size());
            next = order[static_cast<std::size_t>(((back ? i - 1 : i + 1) % n + n) % n)];
        }
        auto* field = dynamic_cast<TextField*>(next);
        if (setFocusObject(next) && field && field->isAlive()) field->setSelection(0, field->text().size());
        return true;
    }

    DisplayObject* from = focusObject();
    if (auto* f = dynamic_cast<TextField*>(from); f && f->keyPress(key, modifiers, text)) return true;
    if (!from) from = d_->keyTarget.get();
    Weak<DisplayObject> at(from);
    while (DisplayObject* o = at.get()) {
        Weak<DisplayObject> up(o->parent());
        if (o->offerKey(key, modifiers, text)) return true;
        at = up;
    }
    return false;
}

void Stage::paste(const QString& text) {
    Impl::Scope scope(d_.get());
    if (TextField* f = focus()) f->pasteByUser(text);
}

QString Stage::cutSelection() {
    Impl::Scope scope(d_.get());
    TextField* f = focus();
    return f ? f->cutByUser() : QString();
}

}  // namespace surface
