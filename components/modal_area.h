#pragma once
// The modal area `modal_mc` under a message window: an invisible rectangle over the
// whole surface that takes every pointer event (with the arrow, not the hand) and the
// keyboard. It holds the keyboard focus in a hidden field of its own and takes it back
// whenever it moves: clearing the focus alone would let Tab walk into the fields behind.
// A window over it may name a control of its own to hold the focus instead.

#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl {

class ModalArea : public surface::DisplayObject {
public:
    ModalArea();

    // The focus stays on `holder` (focusable) from now on, or on the hidden field again
    // without one. The holder's owner calls keepFocus() whenever the holder loses it.
    void holdFocusOn(surface::DisplayObject* holder);
    void keepFocus();

private:
    surface::TextField* keys_ = nullptr;
    surface::Weak<surface::DisplayObject> holder_;
};

}  // namespace vnl
