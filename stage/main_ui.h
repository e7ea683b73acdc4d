#pragma once
// The calculator's main view `mainUI`: the result panel `panelB` clipped by `mask`, and
// over it the input panel `panelA` with its header, footer, help link, title buttons,
// form layer and calculate button. The result tab bar comes with panelB; the input tab
// bar and the forms are placed into panelA later. panelB, out of sight until the first
// calculation, is built on its own (buildResultPanel), so that the input panel can be
// shown first.

#include <QString>

#include "components/sliding_panels.h"
#include "surface/display_object.h"

namespace vnl::components {
class tabA;
}

namespace vnl {

namespace layout {
// The two panels' names in mainUI.
inline constexpr char kPanelA[] = "panelA", kPanelB[] = "panelB";
// Positions in mainUI coordinates (the panels start closed).
inline constexpr double kPanelBX = 0, kPanelBY = 18.15;
inline constexpr double kMaskX = 333.95, kMaskY = 9.15, kMaskWidth = 536.9, kMaskHeight = 431.95;
inline constexpr double kPanelAX = 329, kPanelAY = 0;
// In panelA coordinates.
inline constexpr double kInputTabsX = -0.25, kInputTabsY = 55.9;
inline constexpr double kFormsX = 0, kFormsY = 100;
inline constexpr double kSumbitX = 102, kSumbitY = 391;
// The calculate button comes last in the tab order, after every form's controls.
inline constexpr int kSumbitTabIndex = 1000;
inline constexpr double kBottomX = 0, kBottomY = 420;
inline constexpr double kHelpLinkX = 33, kHelpLinkY = 425.45;
inline constexpr double kMinX = 256.25, kCloseX = 273.25, kTitleButtonY = 14.95;
// In panelB coordinates.
inline constexpr double kResultTabsX = 28, kResultTabsY = 9;
// Depths inside panelA (its background lies below, at depth 0).
inline constexpr int kTopDepth = 10, kInputTabsDepth = 20, kFormsDepth = 30, kSumbitDepth = 40, kBottomDepth = 50,
                     kHelpLinkDepth = 60, kMinDepth = 70, kCloseDepth = 71;
// Depths inside panelB: the result panels lie above the tab bar's frame.
inline constexpr int kResultTabsDepth = 5, kResultLayerDepth = 10;
}  // namespace layout

class MainUI : public surface::DisplayObject, public SlidingPanels {
public:
    explicit MainUI(QString homePage);

    // Builds the result panel under the mask, unless it is there already.
    void buildResultPanel();

    surface::DisplayObject* panelA() const override { return child(layout::kPanelA); }
    surface::DisplayObject* panelB() const override { return child(layout::kPanelB); }

    // Places mainUI on the stage: centred vertically, and horizontally so that the
    // input panel stands in the middle of the surface.
    void align(double surfaceWidth, double surfaceHeight);

private:
    void buildPanelA(const QString& homePage);
    // The calculate button's place in the tab order and the input side's own keys.
    void listenToKeys(surface::DisplayObject& panelA, surface::DisplayObject& sumbit, components::tabA& inputTabs);
};

}  // namespace vnl
