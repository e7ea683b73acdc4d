#include "surface/stage.h"

#include "surface/stage_impl.h"
#include "surface/text_field.h"

#include <algorithm>
#include <functional>

namespace surface {

TextField* Stage::focus() const { return d_->focus.get(); }

static bool onStage(const DisplayObject* o, const DisplayObject* root) {
    const DisplayObject* a = o;
    for (; a; a = a->parent()) {
        if (!a->visible() || !a->isAlive()) return false;
        if (a == root) return true;
    }
    return false;
}

bool Stage::setFocus(TextField* field) {
    TextField* old = d_->focus.get();
    if (field == old) return true;
    if (field && (!field->enabled() || field->kind() == TextField::Kind::Static ||
                  (field->kind() == TextField::Kind::Dynamic && !field->selectable()) || !onStage(field, root_.get())))
        return false;
    Impl::Scope scope(d_.get());
    d_->focus = Weak<TextField>(field);
    // Only a field that heard its focus-in hears a focus-out: the old field's
    // handler may already have moved the focus on, past a field never told.
    if (TextField* told = d_->focusTold.get(); told && told != field) {
        d_->focusTold.reset();
        told->focusChanged(false);
    }
    if (field && field->isAlive() && d_->focus.get() == field && d_->focusTold.get() != field) {
        d_->focusTold = Weak<TextField>(field);
        field->focusChanged(true);
    }
    return true;
}

std::vector<TextField*> Stage::tabOrder() const {
    std::vector<TextField*> out;
    std::vector<const DisplayObject*> stack{root_.get()};
    // Tree order (depth-first, lower depths first) breaks ties between equal indices.
    std::function<void(DisplayObject*)> walk = [&](DisplayObject* o) {
        if (!o->visible()) return;
        if (auto* f = dynamic_cast<TextField*>(o))
            // Only fields that setFocus accepts: one it refuses would stop the Tab key.
            if (f->tabIndex() >= 0 && f->enabled() && f->selectable()) out.push_back(f);
        for (DisplayObject* c : o->children()) walk(c);
    };
    walk(root_.get());
    std::stable_sort(out.begin(), out.end(),
                     [](const TextField* a, const TextField* b) { return a->tabIndex() < b->tabIndex(); });
    return out;
}

bool Stage::keyPress(int key, int modifiers, const QString& text) {
    Impl::Scope scope(d_.get());
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        std::vector<TextField*> order = tabOrder();
        if (order.empty()) return false;
        bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        TextField* cur = focus();
        auto it = std::find(order.begin(), order.end(), cur);
        TextField* next = nullptr;
        if (it == order.end()) {
            next = back ? order.back() : order.front();
        } else {
            std::ptrdiff_t i = it - order.begin();
            std::ptrdiff_t n = static_cast<std::ptrdiff_t>(order.size());
            next = order[static_cast<std::size_t>(((back ? i - 1 : i + 1) % n + n) % n)];
        }
        if (setFocus(next) && next->isAlive()) next->setSelection(0, next->text().size());
        return true;
    }
    TextField* f = focus();
    if (!f) return false;
    return f->keyPress(key, modifiers, text);
}

void Stage::paste(const QString& text) {
    Impl::Scope scope(d_.get());
    if (TextField* f = focus()) f->insertByUser(text);
}

QString Stage::cutSelection() {
    Impl::Scope scope(d_.get());
    TextField* f = focus();
    return f ? f->cutByUser() : QString();
}

}  // namespace surface
