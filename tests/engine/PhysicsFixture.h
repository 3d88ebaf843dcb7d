// What the physics tests share: a runtime stepped one fixed step per frame, boxes made in one line,
// and a listener that writes "self>other" for every trigger-enter it hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/physics/Physics.h"

namespace PhysicsTesting {

using namespace Engine;
using namespace Engine::Physics;
using Log = std::vector<std::string>;

struct TriggerLog : Component, ITriggerListener {
    explicit TriggerLog(Log* l) : log(l) {}
    void OnTriggerEnter(Collider& other) override {
        log->push_back(GetGameObject().Name() + ">" + other.GetGameObject().Name());
    }
    Log* log;
};

struct PhysicsFixture : ::testing::Test {
    Log log;  // before the runtime, which outlives nothing that writes here
    Runtime rt;

    // Frames of exactly one fixed step each.
    void Step(int steps = 1) { rt.RunFrames(steps, TimeState::DefaultFixedDeltaTime); }
    Log Take() { return std::exchange(log, {}); }

    GameObject& Box(std::string name, const Vector3& position, const Vector3& size = Vector3(1),
                    bool trigger = true, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(std::move(name), parent);
        go.GetTransform().SetLocalPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return go;
    }
    GameObject& Listening(GameObject& go) {
        go.AddComponent<TriggerLog>(&log);
        return go;
    }
    Rigidbody& Kinematic(GameObject& go) {
        auto& body = go.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        return body;
    }
    static void MoveTo(GameObject& go, const Vector3& position) { go.GetTransform().SetPosition(position); }
};

}  // namespace PhysicsTesting
