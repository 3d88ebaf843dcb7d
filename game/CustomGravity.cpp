// CustomGravity: the bodies' own gravity, one push per fixed step.
#include "game/CustomGravity.h"

#include "engine/scene/GameObject.h"

namespace Zumbra::Game {

void CustomGravity::Start() {
    std::vector<Engine::Physics::Rigidbody*> bodies;
    GetGameObject().GetComponentsInChildren(bodies, true);
    _rigidbodies.clear();
    for (Engine::Physics::Rigidbody* body : bodies) {
        // Otherwise the world's gravity would act on top of the push from FixedUpdate.
        body->SetUseGravity(false);
        _rigidbodies.emplace_back(body);
    }
}

void CustomGravity::FixedUpdate() {
    // The list dates from Start: a body destroyed since then reads as null and is skipped, and one
    // added later gets no push.
    for (const auto& handle : _rigidbodies)
        if (Engine::Physics::Rigidbody* body = handle.Get())
            body->AddForce(gravity, Engine::Physics::ForceMode::Acceleration);
}

}  // namespace Zumbra::Game
