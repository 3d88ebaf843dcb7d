// BloodDropCollider: a blood drop lying on the course: when the swarm's box ("Player") enters its
// trigger it counts into PlayData.BloodDropCount, buzzes, and the drop's object is destroyed, so a
// drop counts once. Not the swarm's side of contacts (PlayerCollider). A component on the drop,
// owned by it; it watches from its start. Main thread only.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

class BloodDropCollider : public Engine::Component {
public:
    // Designer-set: the drop's trigger.
    ComponentRef<Engine::Physics::Collider> collider;

    BloodDropCollider() = default;
    explicit BloodDropCollider(ComponentRef<Engine::Physics::Collider> trigger)
        : collider(std::move(trigger)) {}

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override { collider.Remap(map); }
};

}  // namespace Zumbra::Game
