#pragma once
// The result tab bar (`vnl::components::tabB`): the green frame of the result area, the
// four tabs 本息总计, 每月本息, 税费结果 and 提前还款, and the four result slots `Out1`-`Out4`
// in the right-hand panel's content layer, each slot being the panel that lives there.
// Selecting a tab shows its slot and hides the others; the taxes and prepayment tabs also
// bring up their form on the input side. Registers itself as "tabB".

#include <array>

#include "components/result_tabs.h"
#include "components/tab_button.h"
#include "results/sf_out.h"
#include "surface/display_object.h"
#include "surface/weak.h"

namespace vnl::components {

class tabB : public surface::DisplayObject, public ResultTabs {
public:
    static constexpr int kTabs = 4;
    static constexpr double kTabStep = 89;
    static constexpr double kFrameY = 21;
    static constexpr double kFrameWidth = 402, kFrameHeight = 372;
    static constexpr surface::Rgb kFrameEdge = 0xA0C832;
    static constexpr surface::Rgb kBlockFace = 0xFFFFFE;
    static constexpr int kFrameDepth = 500, kBlockDepth = 501;

    // `resultArea`: the right-hand panel's content layer, which lies above the bar so that
    // the panels cover the frame. `pt` tells the tax panels whether the home is ordinary.
    explicit tabB(surface::DisplayObject& resultArea, sfOut::PtSource pt = {});

    void setSelect(int val) override;
    void attachDk(int val) override;
    void attachSf(int val) override;
    // The panels of a fresh start, all hidden.
    void attachPanel();

    int idx() const { return _idx; }
    // Slot n (1-4): the panel in it, or nullptr.
    surface::DisplayObject* slot(int n) const;
    TabButton* tab(int n) const { return tabs_[static_cast<std::size_t>(n - 1)]; }

private:
    void drawFrame();
    void tabClicked(int n);

    surface::Weak<surface::DisplayObject> container_mc;
    sfOut::PtSource pt_;
    std::array<TabButton*, kTabs> tabs_{};
    surface::DisplayObject* _block = nullptr;
    int _idx = 1;
};

}  // namespace vnl::components
