// What a display object tells assistive technology about itself: a role, a name, a
// value, the states that apply to it and what pressing it does. The stage publishes
// the objects that carry such a description (see AccessibleTree); the surface itself
// knows nothing of what they mean.
#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace surface {

class DisplayObject;

// What kind of thing an object is to assistive technology. The surface's own names, so
// that describing a control does not pull Qt's accessibility headers into every display
// object; the bridge to Qt (AccessibleObject) maps each to the Qt role of the same name.
enum class Role {
    None,
    AlertMessage,
    Button,
    Cell,
    ColumnHeader,
    ComboBox,
    Dialog,
    EditableText,
    Grouping,
    List,
    ListItem,
    PageTab,
    PageTabList,
    RadioButton,
    Row,
    StaticText,
    Table,
    ToolTip,
};

struct Accessible {
    Role role = Role::None;
    // Each asked for whenever assistive technology asks; empty: none.
    std::function<QString()> name = {};
    std::function<QString()> description = {};
    std::function<QString()> value = {};
    // States that apply to the object; left empty where one does not (a tab is
    // selectable, an option checkable, a combo box expandable).
    std::function<bool()> checked = {};
    std::function<bool()> selected = {};
    std::function<bool()> expanded = {};
    // Disabled beyond the object's own enabled flag (a control that greys a child).
    std::function<bool()> disabled = {};
    // What the press action does. Left empty, the object's own press and release
    // handlers run, as a click on it would run them; without either, it has no press.
    std::function<void()> press = {};
    // A table's size, all of it, where only the rows in view are in the tree.
    std::function<int()> rowCount = {};
    std::function<int()> columnCount = {};
    // The box assistive technology is given, in the object's own coordinates, where its
    // drawing reaches beyond what it stands for (a tab whose face runs on under the
    // panel); empty: the bounds of its drawing.
    std::function<QRectF()> box = {};
    // Its children in reading order, where the described objects inside it come in
    // another order (a tab bar that brings the chosen tab to the front); each shows
    // only while it is in the tree.
    std::function<std::vector<DisplayObject*>()> children = {};
};

}  // namespace surface
