#pragma once
// A result panel that shows either repayment method (the loan summaries and the detail
// table). The result tab bar re-applies the shared choice through this when it opens
// their tab, without knowing which panel it found in the registry.

namespace vnl {

class MethodChoice {
public:
    virtual ~MethodChoice() = default;
    // 0 = equal principal, 1 = equal installment.
    virtual void setSelect(int val) = 0;
};

}  // namespace vnl
