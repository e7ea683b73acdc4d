#pragma once
// The right-click menu of an input field: cut, copy, paste and select all, each offered
// enabled only where it would do something. A disabled field offers nothing: it holds
// no selection to copy (losing the focus collapsed it) and takes no edits.

#include "surface/context_menu.h"

namespace surface {
class TextField;
}

namespace vnl::components {

// The menu as it stands now, for a field the right press has focused. Pasting goes
// through the field's mapping, restriction and edit handler like typing does; what is
// selected by the menu becomes the primary selection.
surface::MenuItems fieldEditMenu(surface::TextField& field);

}  // namespace vnl::components
