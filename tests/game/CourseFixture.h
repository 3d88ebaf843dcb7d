// What the course tests share: a fresh game run with haptics connected and the course types
// registered, frames of exactly one fixed step, the swarm's box on a kinematic body, gates and other
// triggers made in one line, and the game events and vibrations heard. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/physics/Physics.h"
#include "game/CourseComponents.h"
#include "game/GimmickCalculator.h"
#include "game/PlayerCollider.h"
#include "game/PlayerLocomotion.h"
#include "services/HapticManager.h"
#include "services/desktop/Vibrator.h"
#include "tests/support/GameFixture.h"

namespace CourseTest {

using namespace Engine;
using namespace Engine::Physics;
using namespace Zumbra;
using namespace Zumbra::Game;

class CourseFixture : public GameFixture {
protected:
    static constexpr float StepSeconds = TimeState::DefaultFixedDeltaTime;

    CourseFixture() {
        HapticManager::Initialize();
        RegisterCourseComponents();
        MessageBroker()
            .Receive<GameEvent>()
            .Subscribe([this](GameEvent e) { events.push_back(e); })
            .AddTo(_bag);
    }
    ~CourseFixture() override {
        _bag.Dispose();
    }

    static Rx::MessageBroker& MessageBroker() { return Rx::MessageBroker::Default(); }

    // Frames of exactly one fixed step each, so a contact lands in a known frame.
    void Step(int frames = 1) { runtime.RunFrames(frames, StepSeconds); }
    // Frames as the game runs them headless (1/60 s).
    void Frames(int frames) { runtime.RunFrames(frames); }

    static GameObject& Trigger(std::string name, std::string tag, const Vector3& position,
                               const Vector3& size = Vector3(1), Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(std::move(name), parent);
        go.SetTag(std::move(tag));
        go.GetTransform().SetLocalPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        return go;
    }
    static GameObject& Gate(CalcType type, int rhs, const Vector3& position,
                            const Vector3& size = {4.6f, 4, 0.6f}) {
        GameObject& go = Trigger("Gate", "Gimmick", position, size);
        go.AddComponent<GimmickCalculator>(type, rhs);
        return go;
    }

    // The swarm: a "Player" trigger box on a kinematic body, its mover and its contacts.
    struct Swarm {
        GameObject* object;
        BoxCollider* box;
        PlayerLocomotion* locomotion;
        PlayerCollider* contacts;
        void MoveTo(const Vector3& p) const { object->GetTransform().SetPosition(p); }
    };
    Swarm MakeSwarm(const Vector3& position, const Vector3& size = Vector3(2, 2, 1),
                    EffectTemplate drop = {}) {
        GameObject& go = GameObject::Create("Swarm");
        go.SetTag("Player");
        go.GetTransform().SetPosition(position);
        go.AddComponent<Rigidbody>().SetKinematic(true);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        auto& mover = go.AddComponent<PlayerLocomotion>();
        auto& contacts = go.AddComponent<PlayerCollider>(&box, &mover, std::move(drop));
        return Swarm{&go, &box, &mover, &contacts};
    }

    static int Units() { return PlayData::Instance().UnitCount(); }
    static void SetUnits(int n) { PlayData::Instance().SetUnitCount(n); }
    static const std::vector<Desktop::Vibrator::Vibration>& Vibrations() {
        return Desktop::Vibrator::Instance().Recorded();
    }
    static std::size_t Count(const std::vector<GameEvent>& list, GameEvent e) {
        std::size_t n = 0;
        for (GameEvent x : list)
            n += x == e;
        return n;
    }

    std::vector<GameEvent> events;  // every plain game event published, in order

private:
    Rx::CompositeDisposable _bag;
};

}  // namespace CourseTest
