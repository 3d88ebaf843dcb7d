// FlogTongueCollider: the tongue's box, from mouth to tip.
#include "game/FlogTongueCollider.h"

#include <cmath>

namespace Zumbra::Game {

void FlogTongueCollider::LateUpdate() {
    Engine::Physics::BoxCollider* box = collider.Get();
    Engine::GameObject* mouth = from.Get();
    Engine::GameObject* tip = to.Get();
    if (!box || !mouth || !tip) return;
    const Engine::Vector3 a = mouth->GetTransform().Position();
    const Engine::Vector3 b = tip->GetTransform().Position();
    const Engine::Vector3 d = b - a;
    const float length = glm::length(d);

    Engine::Transform& self = GetTransform();
    // A tongue drawn in (no length) keeps the last direction.
    if (length > 1e-6f) {
        // Up stays up unless the tongue points along it.
        const Engine::Vector3 dir = d / length;
        const Engine::Vector3 up =
            std::abs(dir.y) > 0.999f ? Engine::Vector3(0, 0, 1) : Engine::Vector3(0, 1, 0);
        self.LookAt(self.Position() + dir, up);
    }
    const Engine::Vector3 size = box->Size();
    box->SetSize(Engine::Vector3(size.x, size.y, length));
    box->SetCenter(self.InverseTransformPoint((a + b) * 0.5f));
}

}  // namespace Zumbra::Game
