// Easing curves by name, for the tween facility.
#pragma once

#include <QEasingCurve>

#include <string_view>

namespace vnl {

// The curve named ease + In | Out | InOut | OutIn + Linear | Quad | Cubic | Quart |
// Quint | Sine | Expo | Circ | Elastic | Back | Bounce, compared without regard to
// case ("easeOutCubic", "EASEINOUTBACK"). Any other name gives the exponential
// ease-out, so a misspelt name still animates instead of jumping.
//
// Qt's own curves are used where they agree with the classic easing equations; the
// exponential family (Qt rescales it by 0.001 at both ends) and the in-out/out-in
// elastic and out-in bounce curves (different period and halves in Qt) are replaced
// by the classic formulas through custom curve functions.
QEasingCurve easingCurve(std::string_view name);

// True when `name` is one of the names above; easingCurve() falls back otherwise.
bool isEasingName(std::string_view name);

}  // namespace vnl
