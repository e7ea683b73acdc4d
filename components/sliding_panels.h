#pragma once
// The main view as the calculation dispatch sees it (registry name "mainUI"): the input
// panel and the result panel that the first calculation slides apart.

namespace surface {
class DisplayObject;
}

namespace vnl {

class SlidingPanels {
public:
    virtual ~SlidingPanels() = default;
    // nullptr while the panel is not built.
    virtual surface::DisplayObject* panelA() const = 0;
    virtual surface::DisplayObject* panelB() const = 0;
};

}  // namespace vnl
