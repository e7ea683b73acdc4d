#pragma once
// What the result tab bar asks of the input tab bar (registry name "tabA"): bring up an
// input form when the user opens the taxes or the prepayment result. Declared here so
// that the result side never includes the forms.

namespace vnl {

class InputTabs {
public:
    virtual ~InputTabs() = default;
    // Shows input tab `val` (1-5) and its form.
    virtual void setSelect(int val) = 0;
    // Records `val` as the selected input tab.
    virtual void setIdx(int val) = 0;
};

}  // namespace vnl
