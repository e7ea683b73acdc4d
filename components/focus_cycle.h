#pragma once
// Tab within a pop-up that has controls of its own: the focus goes round the pop-up's
// controls and never leaves for the panel beneath, which the pop-up covers.

namespace surface {
class DisplayObject;
}

namespace vnl::components {

// Moves the focus to the next (or previous) control of the stage's tab order that lies
// within `scope`, round from the last to the first; from outside the scope, to its first
// (or last). False when the scope has no control to take it.
bool cycleFocusWithin(surface::DisplayObject& scope, bool backwards);

// Whether `object` is `scope` or lies within it.
bool within(const surface::DisplayObject* object, const surface::DisplayObject& scope);

}  // namespace vnl::components
