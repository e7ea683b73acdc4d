#pragma once
// What the input side asks of the result tab bar (registry name "tabB"): show a result
// tab, and ready the result side for a calculation. Declared here so that the forms
// never include the result side.

namespace vnl {

class ResultTabs {
public:
    // The tab "每月本息", whose slot holds the detail table.
    static constexpr int kDetailTab = 2;

    virtual ~ResultTabs() = default;
    // Shows result tab `val` (1-4) and hides the other slots.
    virtual void setSelect(int val) = 0;
    // Before calculator `calculator` (1-based, a row of the table of calculators)
    // calculates: a fresh result panel where the row asks for one, and its result tab.
    virtual void prepareFor(int calculator) = 0;
};

}  // namespace vnl
