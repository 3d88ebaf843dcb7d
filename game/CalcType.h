// CalcType: the operation of a gate (or any other unit-changing gimmick) on the unit count.
// Not the arithmetic: GimmickCalculator does it. The values are stored in content; never renumber.
#pragma once

#include <cstdint>

namespace Zumbra::Game {

enum class CalcType : std::int32_t {
    Addition = 0,
    Subtraction = 1,
    Multiplication = 2,
    Division = 3,
};

}  // namespace Zumbra::Game
