#pragma once
// The layers of the stage that every panel may need: the overlay layer `win` for
// pop-ups, the busy indicator `calLoader` (both made by the calculator step), and the
// drop-down layer on top of everything (made anew for every drop-down that opens).

namespace surface {
class DisplayObject;
class Stage;
}  // namespace surface

namespace vnl {

class BusyIndicator;

class StageLayers {
public:
    StageLayers() = delete;

    static constexpr int kWinDepth = 29;
    static constexpr int kCalLoaderDepth = 31;
    static constexpr int kDropDownDepth = 999999;

    // nullptr before the calculator step has made them.
    static surface::DisplayObject* win(surface::Stage& stage);
    static BusyIndicator* calLoader(surface::Stage& stage);
    // A fresh, empty drop-down layer "list", replacing the old one and any drop-down
    // in it.
    static surface::DisplayObject* openDropDownLayer(surface::Stage& stage);
};

}  // namespace vnl
