#include "forms/gjj1.h"

namespace vnl {

gjj1::gjj1()
    : AreaPriceForm(forms::LoanKind::providentFund(),
                    {.name = "gjj1", .rateHelpOffset = {-140, 0}, .rateViewOffset = {-185, -170}}) {}

}  // namespace vnl
