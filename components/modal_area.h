#pragma once
// The modal area `modal_mc` under a message window: an invisible rectangle over the
// whole surface that takes every pointer event (with the arrow, not the hand) and the
// keyboard. It holds the keyboard focus in a hidden field of its own and takes it back
// whenever it moves: clearing the focus alone would let Tab walk into the fields behind.

#include "surface/display_object.h"

namespace surface {
class TextField;
}

namespace vnl {

class ModalArea : public surface::DisplayObject {
public:
    ModalArea();

private:
    void keepFocus();

    surface::TextField* keys_ = nullptr;
};

}  // namespace vnl
