#pragma once
// The provident-fund loan by loan total.

#include "forms/loan_total_form.h"

namespace vnl {

class gjj2 : public forms::LoanTotalForm {
public:
    // Enters the panel registry as "gjj2" and names its rate field `lvInput`. Built by its
    // outer form in the content area at (0, 0); positions are the outer form's.
    gjj2();
};

}  // namespace vnl
