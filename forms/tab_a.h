#pragma once
// The input tab bar (`vnl::components::tabA`): one tab per calculator of the table of
// calculators, in two rows, the frame around the selected calculator's form, the
// calculate action behind "开始计算", and the message window for every refusal.

#include <vector>

#include "components/calculator_events.h"
#include "components/calculator_table.h"
#include "components/input_tabs.h"
#include "events/event_dispatcher.h"
#include "surface/display_object.h"
#include "surface/weak.h"

namespace vnl::components {

class TabButton;

class tabA : public surface::DisplayObject, public InputTabs, private Listener {
public:
    // `container` is the input panel's form layer, `sumbit` its calculate button. Enters
    // itself in the registry as "tabA", builds the first calculator's form and listens to
    // "hanleError".
    tabA(surface::DisplayObject& container, surface::DisplayObject& sumbit, SharedCalculatorTable calculators);
    ~tabA() override;

    void setSelect(int val) override;
    void setIdx(int val) override { _idx = val; }
    int idx() const { return _idx; }
    // Builds the form of calculator `val` in the form layer, replacing the one there.
    void attachPanel(int val);
    // The calculate action.
    void handleClick();
    // Selects the tab `step` places after the selected one (before it when negative),
    // wrapping round, as a click on that tab does.
    void selectNext(int step);

    TabButton* tab(int n) const;
    surface::DisplayObject* block() const { return _block; }

private:
    void drawFrame();
    void initEvent();
    void clickTab(int n);
    void hanleError(const events::HanleError& evt);
    // The form's first field a refusal as incomplete is about: the first that holds no
    // number, else the first holding 0; nullptr when none does.
    surface::DisplayObject* firstIncompleteField() const;
    // The row of calculator `val`; the first one for a number that names none.
    const CalculatorRow& row(int val) const;

    SharedCalculatorTable calculators_;
    // Both belong to the input panel; held weakly all the same, as a panel is torn down
    // child by child.
    surface::Weak<surface::DisplayObject> container_mc;
    surface::Weak<surface::DisplayObject> sumbit;
    surface::DisplayObject* _container = nullptr;
    surface::DisplayObject* _block = nullptr;
    std::vector<TabButton*> tabs_;
    int _idx = 1;
};

}  // namespace vnl::components
