// The surface's roles as Qt's accessibility bridge is given them.
#include "surface/accessible_object.h"

#include <gtest/gtest.h>

#include <map>

using surface::Role;

TEST(AccessibleRole, EachRoleReachesQtAsItsOwnRoleAndOnlyNoneAsNoRole) {
    const Role all[] = {Role::None,        Role::AlertMessage, Role::Button,     Role::Cell,
                        Role::ColumnHeader, Role::ComboBox,     Role::Dialog,     Role::EditableText,
                        Role::Grouping,    Role::List,         Role::ListItem,   Role::PageTab,
                        Role::PageTabList, Role::RadioButton,  Role::Row,        Role::StaticText,
                        Role::Table,       Role::ToolTip};
    // Two roles that reached Qt as one would read alike to a screen reader (a list item
    // announced as the list), and one left at NoRole would vanish from its tree walk.
    std::map<QAccessible::Role, int> from;
    for (Role r : all) {
        const QAccessible::Role qt = surface::qtRole(r);
        EXPECT_EQ(qt == QAccessible::NoRole, r == Role::None) << static_cast<int>(r);
        const auto [it, fresh] = from.emplace(qt, static_cast<int>(r));
        EXPECT_TRUE(fresh) << static_cast<int>(r) << " and " << it->second << " both reach Qt role " << qt;
    }
    // The bridge offers a table's size, a combo box's text and a field's editing by the Qt
    // role it hands on: these must be the Qt roles of those names.
    EXPECT_EQ(surface::qtRole(Role::Table), QAccessible::Table);
    EXPECT_EQ(surface::qtRole(Role::ComboBox), QAccessible::ComboBox);
    EXPECT_EQ(surface::qtRole(Role::EditableText), QAccessible::EditableText);
}
