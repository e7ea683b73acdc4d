#include "forms/sy2.h"

#include "forms/form_keys.h"

namespace vnl {

sy2::sy2()
    : LoanTotalForm(forms::LoanKind::commercial(), {.key = keys::sy2,
                                                    .unitY = 78,
                                                    .termY = 102,
                                                    .termLabelY = 104.3,
                                                    .rateY = 126,
                                                    .rateLabelY = 128.4,
                                                    .percent = {207.6, 128.9},
                                                    .button = {220.9, 128},
                                                    .help = {240, 129},
                                                    .rateViewOffset = {-210, -120}}) {}

}  // namespace vnl
