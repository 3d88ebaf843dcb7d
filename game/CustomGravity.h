// CustomGravity: gives the rigid bodies of an object and its descendants a gravity of their own:
// at its start their built-in gravity is switched off, and every fixed step the designer-set gravity
// is applied to each as an acceleration (independent of mass). Not a world setting: other bodies
// keep the world's gravity. A component, owned by its object; main thread only.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace Zumbra::Game {

class CustomGravity : public Engine::Component {
public:
    // Designer-set: metres per second squared, world axes.
    Engine::Vector3 gravity{0, -9.81f, 0};

    CustomGravity() = default;
    explicit CustomGravity(const Engine::Vector3& g) : gravity(g) {}
    CustomGravity(const CustomGravity& other) : Component(other), gravity(other.gravity) {}

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    std::vector<Engine::Handle<Engine::Physics::Rigidbody>> _rigidbodies;  // found at start
};

}  // namespace Zumbra::Game
