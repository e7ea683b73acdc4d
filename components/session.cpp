#include "components/session.h"

#include <cassert>
#include <memory>

#include "components/calculator_state.h"
#include "engine/locale.h"
#include "engine/number_format.h"
#include "surface/display_object.h"
#include "surface/stage.h"
#include "ui/tween.h"

namespace vnl {

Session::Session(surface::Stage& stage)
    : heldState_(std::make_unique<CalculatorState>()), state(*heldState_), stage_(stage) {}

Session::~Session() = default;

Session& Session::of(surface::Stage& stage) {
    if (Session* session = stage.service<Session>()) return *session;
    return stage.provide(std::make_shared<Session>(stage));
}

Session& Session::of(const surface::DisplayObject& object) {
    assert(object.stage() && "every object stands on a stage from its constructor on");
    return of(*object.stage());
}

classes::NumberFormat Session::numberFormat() const {
    return classes::NumberFormat(classes::Locale::ofCode(languageCode));
}

classes::NumberFormat numberFormat(const surface::DisplayObject& object) { return Session::of(object).numberFormat(); }

TweenEngine* Session::tweens() const { return Tween::engine(stage_); }

}  // namespace vnl
