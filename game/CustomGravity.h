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

// Designer-set; read from content in one place (CourseComponents) and copied whole with a clone.
struct CustomGravitySettings {
    Engine::Vector3 gravity{0, -9.81f, 0};  // metres per second squared, world axes

    bool operator==(const CustomGravitySettings&) const = default;
};

class CustomGravity : public Engine::Component, public CustomGravitySettings {
public:
    CustomGravity() = default;
    explicit CustomGravity(CustomGravitySettings settings) : CustomGravitySettings(settings) {}
    explicit CustomGravity(const Engine::Vector3& g) : CustomGravitySettings{g} {}
    // A clone has the settings and finds its bodies at its own start.
    CustomGravity(const CustomGravity& other) : Component(other), CustomGravitySettings(other) {}

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    std::vector<Engine::Handle<Engine::Physics::Rigidbody>> _rigidbodies;  // found at start
};

}  // namespace Zumbra::Game
