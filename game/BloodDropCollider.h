// BloodDropCollider: a blood drop lying on the course: when the swarm's box ("Player") enters its
// trigger it counts into PlayData.BloodDropCount, buzzes, and the drop's object is destroyed, so a
// drop counts once. Not the swarm's side of contacts (PlayerCollider). A component on the drop,
// owned by it; it watches from its start. Main thread only.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct BloodDropColliderSettings {
    ComponentRef<Engine::Physics::Collider> collider;  // the drop's trigger

    bool operator==(const BloodDropColliderSettings&) const = default;
};

class BloodDropCollider : public Engine::Component, public BloodDropColliderSettings {
public:
    BloodDropCollider() = default;
    explicit BloodDropCollider(BloodDropColliderSettings settings)
        : BloodDropColliderSettings(std::move(settings)) {}
    explicit BloodDropCollider(ComponentRef<Engine::Physics::Collider> trigger)
        : BloodDropColliderSettings{std::move(trigger)} {}

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override { collider.Remap(map); }
};

}  // namespace Zumbra::Game
