// SaturatingMath: int arithmetic for game quantities (units, coins, blood) that stops at the int
// limits instead of wrapping, so that a huge swarm or purse never turns negative.
// Not for indices or sizes. Pure functions.
#pragma once

#include <climits>
#include <cstdint>

namespace Zumbra::SaturatingMath {

constexpr int Clamp(std::int64_t v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}
constexpr int Add(int a, int b) { return Clamp(static_cast<std::int64_t>(a) + b); }
constexpr int Sub(int a, int b) { return Clamp(static_cast<std::int64_t>(a) - b); }
constexpr int Mul(int a, int b) { return Clamp(static_cast<std::int64_t>(a) * b); }
// Division rounds toward zero; dividing by zero is treated as dividing by one (no change).
constexpr int Div(int a, int b) {
    if (b == 0) return a;
    return Clamp(static_cast<std::int64_t>(a) / b);
}

}  // namespace Zumbra::SaturatingMath
