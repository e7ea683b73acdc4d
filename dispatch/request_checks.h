#pragma once
// Whether a calculation request carries what its calculation needs. Every refusal shows
// the same message; these checks say only yes or no, so they can be tried without a
// window. A number that is not finite (a 400-digit amount, say) is refused like a
// missing one: no calculation can show anything sensible for it.

namespace classes {

inline constexpr char kIncompleteMessage[] = "请填写完整信息!";

// One loan: amount in yuan, rate in percent, months; none may be 0.
bool completeA(double zj, double lv, double qs);
// Combination loan: both parts' amount, rate and months; none may be 0.
bool completeB(double zj1, double lv1, double qs1, double zj2, double lv2, double qs2);
// Taxes and fees: area and unit price; 0 is allowed.
bool completeC(double mj, double dj);
// Prepayment: the ten inputs; the loan amount `a` and the rate `c` may not be 0 (the
// partial amount may: a one-time prepayment has none).
bool completeD(double a, double b, double c, double d, double e, double f, double g, double h, double i, double j);

}  // namespace classes
