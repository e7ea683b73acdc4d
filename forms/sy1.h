#pragma once
// The commercial loan by area and unit price.

#include "forms/area_price_form.h"

namespace vnl {

class sy1 : public forms::AreaPriceForm {
public:
    // Enters the panel registry as "sy1" and names its rate field `lvInput`. Built by its
    // outer form in the content area at (0, 0); positions are the outer form's.
    sy1();
};

}  // namespace vnl
