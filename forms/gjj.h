#pragma once
// The provident-fund loan form (tab "公积金贷款"): the mode switch over `gjj1` or `gjj2`.

#include "forms/loan_form.h"

namespace vnl {

class gjj : public forms::LoanForm {
public:
    // Builds the form in the mode the state holds. The input tab bar places it in its
    // content layer (depth 1, named "panel") at (7, 5).
    gjj();
};

}  // namespace vnl
