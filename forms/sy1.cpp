#include "forms/sy1.h"

#include "forms/form_keys.h"

namespace vnl {

// The rate tip opens upwards: below the field it would run over the calculate button.
sy1::sy1()
    : AreaPriceForm(forms::LoanKind::commercial(),
                    {.key = keys::sy1, .rateHelpOffset = {-140, -130}, .rateViewOffset = {-210, -165}}) {}

}  // namespace vnl
