#pragma once
// The result tab bar (`vnl::components::tabB`): the green frame of the result area, the
// four tabs 本息总计, 每月本息, 税费结果 and 提前还款, and the four result slots `Out1`-`Out4`
// in the right-hand panel's content layer, each slot being the panel that lives there.
// Selecting a tab shows its slot and hides the others; a tab that goes together with a
// calculator's input tab brings up its form. The calculators' panels come from the table
// of calculators, the detail table is the bar's own. Registers itself as "tabB".
//
// A press on the bar gives it the keyboard focus (green outline round the tabs), which
// puts the keyboard on the result side: Ctrl+Tab and Ctrl+Page Down select the next tab,
// Ctrl+Shift+Tab and Ctrl+Page Up the previous one, wrapping round, as clicks would. The
// keys it leaves go to the key handler of the panel on show (DisplayObject::setOnKey),
// so that a result panel hears the keyboard while the result side has it.

#include <array>

#include "components/calculator_table.h"
#include "components/result_tabs.h"
#include "components/tab_button.h"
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
    // the panels cover the frame.
    tabB(surface::DisplayObject& resultArea, SharedCalculatorTable calculators);

    void setSelect(int val) override;
    // Selects the tab `step` places after the one on show (before it when negative),
    // wrapping round, as a click on that tab does.
    void selectNext(int step);
    // The panel on show, or nullptr.
    surface::DisplayObject* shownPanel() const;
    void prepareFor(int calculator) override;
    // The panels of a fresh start, all hidden: in each slot the panel of the first
    // calculator that shows its results there, in the detail tab's the detail table.
    void attachPanel();

    int idx() const { return _idx; }
    // Slot n (1-4): the panel in it, or nullptr.
    surface::DisplayObject* slot(int n) const;
    TabButton* tab(int n) const { return tabs_[static_cast<std::size_t>(n - 1)]; }

private:
    void drawFrame();
    void tabClicked(int n);
    bool key(int key, int modifiers, const QString& text);
    int shownTab() const;
    // Makes `panel` in the slot of tab `n`, hidden, in place of the one there.
    void attach(int n, const CalculatorRow::ResultPanel& panel);

    SharedCalculatorTable calculators_;
    surface::Weak<surface::DisplayObject> container_mc;
    std::array<TabButton*, kTabs> tabs_{};
    surface::DisplayObject* _block = nullptr;
    int _idx = 1;
    int shown_ = 1;
    surface::DisplayObject* ring_ = nullptr;
};

}  // namespace vnl::components
