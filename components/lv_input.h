#pragma once
// The rate field that a pick in a rate table view fills (`lvInput`). The forms name it
// when they are built or when a rate button is released; the views write to it. It is
// held weakly: a form left for another tab dies with its field, and a pick afterwards
// must find nothing rather than a dead field.

#include "components/text_input.h"
#include "surface/weak.h"

namespace vnl {

inline surface::Weak<components::textInput> lvInput;

}  // namespace vnl
