#include "forms/gjj.h"

#include "components/calculator_state.h"
#include "components/session.h"
#include "forms/gjj1.h"
#include "forms/gjj2.h"

namespace vnl {

namespace {

surface::DisplayObject* makeSubForm(surface::DisplayObject& into, int depth, int mode) {
    if (mode == 0) return into.createChild<gjj1>("gjj1", depth);
    return into.createChild<gjj2>("gjj2", depth);
}

}  // namespace

gjj::gjj() : LoanForm(&makeSubForm) { setSelect(calculatorState(*this).style); }

}  // namespace vnl
