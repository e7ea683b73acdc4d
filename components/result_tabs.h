#pragma once
// What the input side asks of the result tab bar (registry name "tabB"): create the
// result panel a calculation needs and show the matching tab. Declared here so that the
// forms never include the result side.

namespace vnl {

class ResultTabs {
public:
    virtual ~ResultTabs() = default;
    // Shows result tab `val` (1-4) and hides the other slots.
    virtual void setSelect(int val) = 0;
    // 1: a new loan summary (syOut); 2: a new combination summary (zhOut); else nothing.
    virtual void attachDk(int val) = 0;
    // 1-3: tax panel sf1-sf3; anything else: sf4.
    virtual void attachSf(int val) = 0;
};

}  // namespace vnl
