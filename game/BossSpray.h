// BossSpray: the boss of a boss level. After Start it sprays one side or the other in a fixed rhythm
// of 4.5 s of game time, announcing each side on the event bus (BossLeftAttack / BossRightAttack),
// and at Goal it leaves the course (its FollowAlongCourse, if any, stops) and flies off upwards to
// y 100 in 0.5 s, then is deactivated. Its spray collider is a "Gimmick" collider
// that the content gives a GimmickCalculator: the swarm's contact rule applies the cost and switches
// the collider off, and this component switches it on again 0.5 s after each contact, so a swarm
// standing in the spray is hit again. On other levels the boss is never shown. A component on the
// boss, owned by it; set up at its start. Main thread only.
#pragma once

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct BossSpraySettings {
    ComponentRef<Engine::Animator> animator;
    Engine::Handle<Engine::GameObject> sprayParticle;     // the spray effect, shown while spraying
    ComponentRef<Engine::Physics::BoxCollider> collider;  // the spray's trigger, dangerous while on

    bool operator==(const BossSpraySettings&) const = default;
};

class BossSpray : public Engine::Component, public BossSpraySettings {
public:
    // The animator's states, named by the boss's animation content.
    static constexpr std::string_view MoveHash = "Move";
    static constexpr std::string_view LeftHash = "Left";
    static constexpr std::string_view RightHash = "Right";

    BossSpray() = default;
    explicit BossSpray(BossSpraySettings settings) : BossSpraySettings(std::move(settings)) {}
    // A clone has the settings and no attacks running.
    BossSpray(const BossSpray& other) : Component(other), BossSpraySettings(other) {}

    // The attack loop: 1 s, then every 4.5 s an attack on a random side. Runs until cancelled.
    Engine::Tasks::Task<> Play();
    // Ends once `seconds` of game time have passed, checked once a frame.
    Engine::Tasks::Task<> Wait(float seconds);

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        animator.Remap(map);
        RemapObject(sprayParticle, map);
        collider.Remap(map);
    }

private:
    void FlyOff();
    Engine::Tasks::Task<> Rearm();

    Engine::Tasks::TaskHandle _attacks;
};

}  // namespace Zumbra::Game
