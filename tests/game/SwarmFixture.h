// What the swarm tests share: a fresh game run, a swarm built the way the content arranges it (the
// body with its box, mover and contacts; the steering object; the chain's head; an inactive unit
// template; the flock manager), a straight course path, events published in one line, and the
// finger. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/CoursePath.h"
#include "game/PlayerCollider.h"
#include "game/PlayerFlockManager.h"
#include "game/PlayerLocomotion.h"
#include "game/PlayerUnitNode.h"
#include "tests/support/GameFixture.h"

namespace SwarmTest {

using namespace Engine;
using Engine::Physics::BoxCollider;
using namespace Zumbra;
using namespace Zumbra::Game;

class SwarmFixture : public GameFixture {
protected:
    static constexpr float StepSeconds = TimeState::DefaultFixedDeltaTime;

    // Frames as the game runs them headless (1/60 s).
    void Frames(int frames = 1) { runtime.RunFrames(frames); }
    // Frames of exactly one fixed step each.
    void Steps(int steps = 1) { runtime.RunFrames(steps, StepSeconds); }

    static void Publish(GameEvent e) { GameEventManager::Notify(e); }
    static void SetUnits(int n) { PlayData::Instance().SetUnitCount(n); }
    void Finger(bool held, float x, float y = 0) { runtime.GetInput().SetPointer(held, Vector2(x, y)); }

    // The designer-set values the swarm tests use.
    struct Settings {
        int stockMax = 100;
        float space = 1;
        float spaceZ = 0.5f;
        float flockSizeMax = 5;
        float unitSensitivity = 0.5f;
        Vector3 headPosition{0, 0, 0};  // local, under the steering object
    };

    struct Swarm {
        GameObject* body;      // the rigid body, the trigger box, the mover and the contacts
        GameObject* steering;  // the mover's horizontal locomotion; parent of the head and units
        PlayerUnitNode* head;
        PlayerUnitNode* prefab;
        BoxCollider* box;
        PlayerLocomotion* locomotion;
        PlayerFlockManager* flock;
    };

    Swarm MakeSwarm() { return MakeSwarm(Settings{}); }
    Swarm MakeSwarm(const Settings& s) {
        GameObject& body = GameObject::Create("Swarm");
        body.SetTag("Player");
        body.AddComponent<Physics::Rigidbody>().SetKinematic(true);
        auto& box = body.AddComponent<BoxCollider>();
        box.SetSize(Vector3(1, 1, 1));
        box.SetTrigger(true);
        auto& mover = body.AddComponent<PlayerLocomotion>();
        auto& contacts = body.AddComponent<PlayerCollider>(&box, &mover);

        GameObject& steering = GameObject::Create("Horizontal", &body.GetTransform());
        mover.horizontalLocomotion = &steering;
        GameObject& head = GameObject::Create("Head", &steering.GetTransform());
        head.GetTransform().SetLocalPosition(s.headPosition);
        auto& headNode = head.AddComponent<PlayerUnitNode>(s.unitSensitivity);

        GameObject& unit = GameObject::Create("Unit");
        unit.SetActive(false);
        auto& prefab = unit.AddComponent<PlayerUnitNode>(s.unitSensitivity);

        auto& flock = body.AddComponent<PlayerFlockManager>();
        flock.collider = &contacts;
        flock.prefab = &prefab;
        flock.flockHead = &headNode;
        flock.stockMax = s.stockMax;
        flock.space = s.space;
        flock.spaceZ = s.spaceZ;
        flock.flockSizeMax = s.flockSizeMax;
        return Swarm{&body, &steering, &headNode, &prefab, &box, &mover, &flock};
    }

    // A straight course along +z from the origin, `length` long.
    static CoursePath& MakeStraightCourse(float length) {
        GameObject& stage = GameObject::Create("Stage");
        return stage.AddComponent<CoursePath>(
            std::vector<Vector3>{{0, 0, 0}, {0, 0, length / 3}, {0, 0, length * 2 / 3}, {0, 0, length}});
    }

    static void SetSpeed(float unitsPerSecond) {
        RemoteConfigManager::Load({{"player_speed", std::to_string(unitsPerSecond)}});
    }
};

}  // namespace SwarmTest
