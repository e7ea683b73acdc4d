#include "surface/stage.h"

#include "surface/stage_impl.h"
#include "surface/text_field.h"

namespace surface {

namespace {

// Visible all the way up to the root.
bool shown(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

// Depth-first in paint order, so the last object visited is the topmost.
template <class Visit>
void walkShown(DisplayObject* o, const Visit& visit) {
    if (!o->visible() || !o->isAlive()) return;
    visit(o);
    for (DisplayObject* c : o->children()) walkShown(c, visit);
}

}  // namespace

QString Stage::copySelection() const {
    if (TextField* f = focus()) {
        const QString selected = f->selectedText();
        if (!selected.isEmpty()) return selected;
    }
    QString text;
    walkShown(root_.get(), [&text](DisplayObject* o) {
        if (!o->copyText()) return;
        const QString own = o->copyText()();
        if (!own.isEmpty()) text = own;
    });
    return text;
}

void Stage::setClipboardHandler(ClipboardHandler handler) { d_->clipboard = std::move(handler); }

QString Stage::clipboardText(ClipboardMode mode) const {
    if (d_->clipboard.text) return d_->clipboard.text(mode);
    return d_->ownClipboard[static_cast<int>(mode)];
}

void Stage::setClipboardText(const QString& text, ClipboardMode mode) {
    if (d_->clipboard.setText)
        d_->clipboard.setText(text, mode);
    else
        d_->ownClipboard[static_cast<int>(mode)] = text;
}

MenuItems Stage::contextMenuAt(QPointF p) const {
    const DisplayObject* owner = nullptr;
    walkShown(root_.get(), [&](DisplayObject* o) {
        if (o->contextMenu() && o->hitTest(p, false)) owner = o;
    });
    if (!owner || !shown(owner)) return {};
    return owner->contextMenu()();
}

}  // namespace surface
