#pragma once
// The layers of the stage that every panel may need: the overlay layer `win` for
// pop-ups, the busy indicator `calLoader` (both made by the calculator step), and the
// drop-down layer on top of everything (made when a drop-down first opens).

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
    // Made on first use.
    static surface::DisplayObject* dropDownLayer(surface::Stage& stage);
};

}  // namespace vnl
