// GimmickCalculator: gate arithmetic in saturating 32-bit ints, and gate labels.
#include "game/GimmickCalculator.h"

#include "core/SaturatingMath.h"

namespace Zumbra::Game {

int GimmickCalculator::Calc(int num) const {
    switch (calcType) {
        case CalcType::Addition:
            return SaturatingMath::Add(num, rhs);
        case CalcType::Subtraction:
            return SaturatingMath::Sub(num, rhs);
        case CalcType::Multiplication:
            return SaturatingMath::Mul(num, rhs);
        case CalcType::Division:
            // A gate of ÷0 empties the swarm (SaturatingMath treats 0 as 1, which suits coins, not gates).
            return rhs == 0 ? 0 : SaturatingMath::Div(num, rhs);
    }
    return num;
}

std::string GimmickCalculator::ToString() const {
    switch (calcType) {
        case CalcType::Addition:
            return "+" + std::to_string(rhs);
        case CalcType::Subtraction:
            return "-" + std::to_string(rhs);
        case CalcType::Multiplication:
            return "\u00D7" + std::to_string(rhs);
        case CalcType::Division:
            return "\u00F7" + std::to_string(rhs);
    }
    return {};
}

}  // namespace Zumbra::Game
