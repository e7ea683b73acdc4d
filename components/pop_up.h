#pragma once
// A pop-up of the overlay layer `win` (the message window, the rate table views, the
// month picker). Pop-ups share the overlay's depth 0, so a new one can replace an open
// one without that one closing itself. Whatever a pop-up must undo when it goes
// (listeners it added, state it changed) is therefore registered as its
// clean-up, which runs exactly once however it goes: closed by itself, replaced at its
// depth, or removed with the overlay.

#include "surface/display_object.h"

namespace vnl {

class PopUp : public surface::DisplayObject {
public:
    // Runs the clean-up and takes the pop-up off the overlay.
    void close() { remove(); }

protected:
    PopUp() = default;
    // Adds to what runs when the pop-up goes, in the order added.
    void addCleanUp(Callback cleanUp) { addDestroyHook(std::move(cleanUp)); }
};

// One pop-up at a time: closes the pop-up open on the overlay (a picker, a rate view, a
// list), unless `control` lies within it (a combo box of the pop-up itself). The message
// window stays: it is answered, not dismissed by what it covers.
void closePopUpAround(const surface::DisplayObject& control);
// Closes it whatever `anywhere` is (a tab switch).
void closePopUp(const surface::DisplayObject& anywhere);

}  // namespace vnl
