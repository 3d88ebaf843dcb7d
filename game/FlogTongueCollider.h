// FlogTongueCollider: keeps the frog's tongue box over the tongue as it is animated: every frame the
// component's object faces from the mouth to the tip, and its box spans the two. Not the cost of a
// lick: the content gives the box the "Gimmick" tag and a GimmickCalculator. A component on the
// tongue's collider object, owned by it; main thread only.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone:
// the box, and the objects at the two ends of the tongue (mouth, tip).
struct FlogTongueColliderSettings {
    ComponentRef<Engine::Physics::BoxCollider> collider;
    Engine::Handle<Engine::GameObject> from;
    Engine::Handle<Engine::GameObject> to;

    bool operator==(const FlogTongueColliderSettings&) const = default;
};

class FlogTongueCollider : public Engine::Component, public FlogTongueColliderSettings {
public:
    FlogTongueCollider() = default;
    explicit FlogTongueCollider(FlogTongueColliderSettings settings)
        : FlogTongueColliderSettings(std::move(settings)) {}

protected:
    // After the animators, so the box follows this frame's pose.
    void LateUpdate() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        collider.Remap(map);
        RemapObject(from, map);
        RemapObject(to, map);
    }
};

}  // namespace Zumbra::Game
