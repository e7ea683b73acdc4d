#include "dispatch/request_checks.h"

#include <cmath>
#include <initializer_list>

namespace classes {

namespace {

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool noneZero(std::initializer_list<double> values) {
    for (double v : values)
        if (v == 0) return false;
    return true;
}

}  // namespace

bool completeA(double zj, double lv, double qs) { return allFinite({zj, lv, qs}) && noneZero({zj, lv, qs}); }

bool completeB(double zj1, double lv1, double qs1, double zj2, double lv2, double qs2) {
    return allFinite({zj1, lv1, qs1, zj2, lv2, qs2}) && noneZero({zj1, lv1, qs1, zj2, lv2, qs2});
}

bool completeC(double mj, double dj) { return allFinite({mj, dj}); }

bool completeD(double a, double b, double c, double d, double e, double f, double g, double h, double i, double j) {
    return allFinite({a, b, c, d, e, f, g, h, i, j}) && noneZero({a, c});
}

}  // namespace classes
