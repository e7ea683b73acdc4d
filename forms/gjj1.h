#pragma once
// The provident-fund loan by area and unit price.

#include "forms/area_price_form.h"

namespace vnl {

class gjj1 : public forms::AreaPriceForm {
public:
    // Enters the panel registry as "gjj1" and names its rate field `lvInput`. Built by its
    // outer form in the content area at (0, 0); positions are the outer form's.
    gjj1();
};

}  // namespace vnl
