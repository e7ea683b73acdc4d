#include "forms/gjj2.h"

#include "forms/form_keys.h"

namespace vnl {

gjj2::gjj2()
    : LoanTotalForm(forms::LoanKind::providentFund(), {.key = keys::gjj2,
                                                       .unitY = 79,
                                                       .termY = 101,
                                                       .termLabelY = 103.3,
                                                       .rateY = 125,
                                                       .rateLabelY = 127.4,
                                                       .percent = {207.6, 128},
                                                       .button = {220.4, 126.5},
                                                       .help = {240, 128},
                                                       .rateViewOffset = {-185, -120}}) {}

}  // namespace vnl
