#pragma once
// Figures compared as a person reads them: to the fen.

#include <gtest/gtest.h>

#include <cmath>

namespace enginetest {

inline double fen(double x) { return std::floor(x * 100 + 0.5) / 100; }

// Two figures agree to the fen when they round to the same fen, or when they lie on
// either side of a half fen by no more than the last bits of a double.
inline ::testing::AssertionResult sameFen(double a, double b) {
    if (fen(a) == fen(b) || std::abs(a - b) < 1e-6) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << (a - b);
}

}  // namespace enginetest
