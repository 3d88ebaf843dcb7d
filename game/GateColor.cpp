// GateColor: the material follows the operation, only while authoring.
#include "game/GateColor.h"

#include "game/CourseAuthoring.h"

namespace Zumbra::Game {

void GateColor::Update() {
    if (!CourseAuthoring::IsAuthoring()) return;
    GimmickCalculator* calc = calculator.Get();
    Engine::MeshRenderer* target = renderer.Get();
    if (!calc || !target) return;
    // Addition and multiplication pick positiveMat, subtraction and division negativeMat. An
    // unknown operation leaves the pointer null, and the renderer then keeps the material it has.
    const std::string* wanted = calc->IsPositive()   ? &positiveMat
                                : calc->IsNegative() ? &negativeMat
                                                     : nullptr;
    if (wanted && target->sharedMaterial != *wanted) target->sharedMaterial = *wanted;
}

}  // namespace Zumbra::Game
