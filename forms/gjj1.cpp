#include "forms/gjj1.h"

#include "forms/form_keys.h"

namespace vnl {

gjj1::gjj1()
    : AreaPriceForm(forms::LoanKind::providentFund(),
                    {.key = keys::gjj1, .rateHelpOffset = {-140, 0}, .rateViewOffset = {-185, -170}}) {}

}  // namespace vnl
