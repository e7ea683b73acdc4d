#pragma once
// The commercial loan by loan total.

#include "forms/loan_total_form.h"

namespace vnl {

class sy2 : public forms::LoanTotalForm {
public:
    // Enters the panel registry as "sy2" and names its rate field `lvInput`. Built by its
    // outer form in the content area at (0, 0); positions are the outer form's.
    sy2();
};

}  // namespace vnl
