// MainScene: builds the main scene of a level in code: the level lifecycle first (it must hear every
// event first), then the loaders of the course, the scenery and the character, the swarm with its
// mover, contact box and units, the camera rig and the finale director. The content (course,
// character, scenery, lighting) comes by address from the level's numbers.
// Not a screen: the screens publish Start and reload the
// scene after Result. Call RegisterGameComponents once at start-up, before the first build.
#pragma once

#include "engine/scene/Scene.h"

namespace Zumbra::Game {

// Registers every component type that content may place (physics, course, swarm).
void RegisterGameComponents();

// The scene builder registered as "Main".
void BuildMainScene(Engine::Scene& scene);

// Designer values of the swarm, in one place.
struct SwarmSettings {
    static constexpr float SteeringLimit = 10.0f;        // width of the steering range, metres
    static constexpr float SteeringSensitivity = 0.012f; // metres per screen pixel
    static constexpr float Overrun = 6.0f;               // metres glided past the goal
    static constexpr float BoxHeight = 2.0f;             // the contact box, metres
    static constexpr float BoxDepth = 1.0f;
    static constexpr float FlyHeight = 1.2f;             // the swarm's height above the road
};

}  // namespace Zumbra::Game
