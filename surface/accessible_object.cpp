#include "surface/accessible_object.h"

#include "surface/accessible_tree.h"
#include "surface/display_object.h"
#include "surface/stage.h"
#include "surface/text_field.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace surface {

namespace {

QString ask(const std::function<QString()>& f) { return f ? f() : QString(); }

bool holds(const std::function<bool()>& f) { return f && f(); }

}  // namespace

QAccessible::Role qtRole(Role role) {
    switch (role) {
        case Role::None: return QAccessible::NoRole;
        case Role::AlertMessage: return QAccessible::AlertMessage;
        case Role::Button: return QAccessible::Button;
        case Role::Cell: return QAccessible::Cell;
        case Role::ColumnHeader: return QAccessible::ColumnHeader;
        case Role::ComboBox: return QAccessible::ComboBox;
        case Role::Dialog: return QAccessible::Dialog;
        case Role::EditableText: return QAccessible::EditableText;
        case Role::Grouping: return QAccessible::Grouping;
        case Role::List: return QAccessible::List;
        case Role::ListItem: return QAccessible::ListItem;
        case Role::PageTab: return QAccessible::PageTab;
        case Role::PageTabList: return QAccessible::PageTabList;
        case Role::RadioButton: return QAccessible::RadioButton;
        case Role::Row: return QAccessible::Row;
        case Role::StaticText: return QAccessible::StaticText;
        case Role::Table: return QAccessible::Table;
        case Role::ToolTip: return QAccessible::ToolTip;
    }
    return QAccessible::NoRole;
}

AccessibleObject::AccessibleObject(AccessibleTree& tree, DisplayObject& object) : tree_(tree), object_(&object) {}

bool AccessibleObject::isValid() const { return object_.get() != nullptr; }

QWindow* AccessibleObject::window() const {
    if (QAccessibleInterface* host = tree_.hostInterface()) return host->window();
    return nullptr;
}

QAccessibleInterface* AccessibleObject::focusChild() const {
    DisplayObject* focused = tree_.focused();
    if (!focused || focused == object_.get()) return nullptr;
    for (DisplayObject* up = focused; up; up = tree_.parentOf(up))
        if (tree_.parentOf(up) == object_.get()) return tree_.interfaceFor(focused);
    return nullptr;
}

QAccessibleInterface* AccessibleObject::childAt(int x, int y) const {
    const DisplayObject* o = object_.get();
    if (!o) return nullptr;
    const QPointF at = tree_.fromScreen(QPoint(x, y));
    const std::vector<DisplayObject*> kids = tree_.childrenOf(o);
    // The one drawn last is on top.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (accessibleBox(**it).contains(at)) return tree_.interfaceFor(*it);
    return nullptr;
}

QAccessibleInterface* AccessibleObject::parent() const {
    const DisplayObject* o = object_.get();
    if (!o) return nullptr;
    if (DisplayObject* up = tree_.parentOf(o)) return tree_.interfaceFor(up);
    return tree_.hostInterface();
}

QAccessibleInterface* AccessibleObject::child(int index) const {
    const DisplayObject* o = object_.get();
    if (!o || index < 0) return nullptr;
    const std::vector<DisplayObject*> kids = tree_.childrenOf(o);
    return index < static_cast<int>(kids.size()) ? tree_.interfaceFor(kids[static_cast<std::size_t>(index)]) : nullptr;
}

int AccessibleObject::childCount() const {
    const DisplayObject* o = object_.get();
    return o ? static_cast<int>(tree_.childrenOf(o).size()) : 0;
}

int AccessibleObject::indexOfChild(const QAccessibleInterface* child) const {
    const auto* mine = dynamic_cast<const AccessibleObject*>(child);
    const DisplayObject* o = object_.get();
    if (!mine || !o) return -1;
    const std::vector<DisplayObject*> kids = tree_.childrenOf(o);
    auto it = std::find(kids.begin(), kids.end(), mine->displayObject());
    return it == kids.end() ? -1 : static_cast<int>(it - kids.begin());
}

QString AccessibleObject::text(QAccessible::Text t) const {
    const DisplayObject* o = object_.get();
    const Accessible* a = o ? o->accessible() : nullptr;
    if (!a) return {};
    switch (t) {
        case QAccessible::Name: return ask(a->name);
        case QAccessible::Description: return ask(a->description);
        case QAccessible::Value:
            if (a->value) return a->value();
            if (const TextField* f = field()) return f->text();
            return {};
        default: return {};
    }
}

void AccessibleObject::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value || !editable()) return;
    edit(0, characterCount(), text);
}

QRect AccessibleObject::rect() const {
    const DisplayObject* o = object_.get();
    if (!o) return {};
    return tree_.toScreen(accessibleBox(*o));
}

QAccessible::Role AccessibleObject::role() const {
    const DisplayObject* o = object_.get();
    return qtRole(o && o->accessible() ? o->accessible()->role : Role::None);
}

QAccessible::State AccessibleObject::state() const {
    QAccessible::State s;
    const DisplayObject* o = object_.get();
    const Accessible* a = o ? o->accessible() : nullptr;
    if (!a) {
        s.invalid = true;
        return s;
    }
    bool enabled = o->enabled() && !holds(a->disabled);
    for (const DisplayObject* up = o->parent(); enabled && up; up = up->parent()) enabled = up->enabled();
    s.disabled = !enabled;
    s.invisible = !tree_.shown(o);
    s.offscreen = s.invisible;
    s.focusable = o->focusable() || editable();
    s.focused = tree_.hasFocus(o);
    if (a->checked) {
        s.checkable = true;
        s.checked = a->checked();
    }
    if (a->selected) {
        s.selectable = true;
        s.selected = a->selected();
    }
    if (a->expanded) {
        s.expandable = true;
        s.expanded = a->expanded();
        s.collapsed = !s.expanded;
    }
    if (const TextField* f = field()) {
        s.editable = editable();
        s.readOnly = !s.editable;
        s.selectableText = f->selectable();
    }
    return s;
}

void* AccessibleObject::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
        case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::TextInterface:
            return field() || role() == QAccessible::ComboBox ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        case QAccessible::EditableTextInterface:
            return editable() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
        case QAccessible::TableInterface:
            return role() == QAccessible::Table ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
        default: return nullptr;
    }
}

// ---- actions ----------------------------------------------------------------------

bool AccessibleObject::pressable() const {
    const DisplayObject* o = object_.get();
    if (!o || !o->accessible()) return false;
    return o->accessible()->press || o->hasPointerHandlers();
}

QStringList AccessibleObject::actionNames() const {
    QStringList names;
    if (pressable()) names << pressAction();
    const DisplayObject* o = object_.get();
    if (o && (o->focusable() || editable())) names << setFocusAction();
    return names;
}

void AccessibleObject::doAction(const QString& actionName) {
    DisplayObject* o = object_.get();
    if (!o || !tree_.shown(o)) return;
    Stage& stage = tree_.stage();
    if (actionName == pressAction() && pressable()) {
        if (const auto& press = o->accessible()->press)
            stage.run(press);
        else
            stage.activate(o);
    } else if (actionName == setFocusAction()) {
        stage.run([&stage, o] { stage.setFocusObject(o); });
    }
}

QStringList AccessibleObject::keyBindingsForAction(const QString&) const { return {}; }

// ---- text ---------------------------------------------------------------------------

TextField* AccessibleObject::field() const { return dynamic_cast<TextField*>(object_.get()); }

bool AccessibleObject::editable() const {
    const TextField* f = field();
    return f && f->kind() == TextField::Kind::Input && role() == QAccessible::EditableText;
}

void AccessibleObject::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const TextField* f = field();
    if (!f || selectionIndex != 0 || f->selectionBegin() == f->selectionEnd()) return;
    *startOffset = f->selectionBegin();
    *endOffset = f->selectionEnd();
}

int AccessibleObject::selectionCount() const {
    const TextField* f = field();
    return f && f->selectionBegin() != f->selectionEnd() ? 1 : 0;
}

void AccessibleObject::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleObject::removeSelection(int selectionIndex) {
    TextField* f = field();
    if (!f || selectionIndex != 0) return;
    const int caret = f->caretIndex();
    tree_.stage().run([f, caret] { f->setSelection(caret, caret); });
}

void AccessibleObject::setSelection(int selectionIndex, int startOffset, int endOffset) {
    TextField* f = field();
    if (!f || selectionIndex != 0) return;
    tree_.stage().run([f, startOffset, endOffset] { f->setSelection(startOffset, endOffset); });
}

int AccessibleObject::cursorPosition() const {
    const TextField* f = field();
    return f ? f->caretIndex() : 0;
}

void AccessibleObject::setCursorPosition(int position) { setSelection(0, position, position); }

QString AccessibleObject::content() const {
    if (const TextField* f = field()) return f->text();
    return text(QAccessible::Value);
}

QString AccessibleObject::text(int startOffset, int endOffset) const {
    const QString all = content();
    const int n = static_cast<int>(all.size());
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = endOffset < 0 ? n : std::clamp(endOffset, startOffset, n);
    return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleObject::characterCount() const { return static_cast<int>(content().size()); }

QRect AccessibleObject::characterRect(int offset) const {
    const TextField* f = field();
    if (!f) return {};
    const QRectF box = f->characterBox(offset);
    return tree_.toScreen(f->globalTransform().mapRect(box));
}

int AccessibleObject::offsetAtPoint(const QPoint& point) const {
    const TextField* f = field();
    if (!f) return -1;
    const QPointF stagePoint = tree_.fromScreen(point);
    return f->offsetAt(f->globalToLocal(stagePoint));
}

void AccessibleObject::scrollToSubstring(int, int) {}

QString AccessibleObject::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return {};
}

void AccessibleObject::edit(int startOffset, int endOffset, const QString& text) {
    TextField* f = field();
    if (!f || !editable() || !f->enabled()) return;
    const int n = static_cast<int>(f->text().size());
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = std::clamp(endOffset, startOffset, n);
    Stage& stage = tree_.stage();
    Weak<TextField> held(f);
    stage.run([&stage, held, startOffset, endOffset, text] {
        TextField* target = held.get();
        if (!target) return;
        // As typing does: the field has the focus while the edit goes in.
        stage.setFocus(target);
        if (held.get() != target) return;
        target->replaceByUser(startOffset, endOffset, text);
    });
}

void AccessibleObject::deleteText(int startOffset, int endOffset) { edit(startOffset, endOffset, QString()); }

void AccessibleObject::insertText(int offset, const QString& text) { edit(offset, offset, text); }

void AccessibleObject::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(startOffset, endOffset, text);
}

// ---- table ----------------------------------------------------------------------------

QAccessibleInterface* AccessibleObject::cellAt(int, int) const { return nullptr; }

int AccessibleObject::columnCount() const {
    const DisplayObject* o = object_.get();
    const Accessible* a = o ? o->accessible() : nullptr;
    return a && a->columnCount ? a->columnCount() : 0;
}

int AccessibleObject::rowCount() const {
    const DisplayObject* o = object_.get();
    const Accessible* a = o ? o->accessible() : nullptr;
    return a && a->rowCount ? a->rowCount() : childCount();
}

}  // namespace surface
