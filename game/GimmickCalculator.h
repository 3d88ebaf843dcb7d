// GimmickCalculator: the operation a gate (or another unit-changing gimmick) applies to the unit
// count, and the label it shows. Not the contact rule: PlayerCollider finds this component on the
// touched collider's object or an ancestor and stores the result. Designer-set data on a course
// object, owned by it; Calc is a pure function of the fields. Main thread only.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/CalcType.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct GimmickCalculatorSettings {
    CalcType calcType = CalcType::Addition;
    int rhs = 0;  // the operand

    bool operator==(const GimmickCalculatorSettings&) const = default;
};

class GimmickCalculator final : public Engine::Component, public GimmickCalculatorSettings {
public:
    GimmickCalculator() = default;
    explicit GimmickCalculator(GimmickCalculatorSettings settings) : GimmickCalculatorSettings(settings) {}
    GimmickCalculator(CalcType type, int operand) : GimmickCalculatorSettings{type, operand} {}

    // The unit count after `num` units pass. Saturates at the int limits rather than wrapping;
    // division truncates toward zero and a divisor of 0 gives 0; an unknown operation leaves `num`.
    // The result may be negative: the unit count's setter raises it to 0.
    int Calc(int num) const;
    // "+10", "-5", "×2", "÷3" (UTF-8); empty for an unknown operation.
    std::string ToString() const;
    bool IsPositive() const { return calcType == CalcType::Addition || calcType == CalcType::Multiplication; }
    bool IsNegative() const { return calcType == CalcType::Subtraction || calcType == CalcType::Division; }
};

}  // namespace Zumbra::Game
