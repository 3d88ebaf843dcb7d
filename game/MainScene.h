// MainScene: builds the main scene of a level in code: the level lifecycle first (it must hear every
// event first), then the loaders of the course, the scenery and the character, the swarm with its
// mover, contact box and units, and the camera rig (the finale's director joins it from finale/FinaleScene). The content (course,
// character, scenery, lighting) comes by address from the level's numbers.
// Not a screen: the screens publish Start and reload the
// scene after Result. Call RegisterGameComponents once at start-up, before the first build.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Zumbra::Game {

// Registers every component type that content may place (physics, course, swarm).
void RegisterGameComponents();
// Why a built stage cannot be played (the swarm runs along its course path to the goal), or empty.
std::string StageProblem(Engine::GameObject& stage);

// The scene builder registered as "Main".
void BuildMainScene(Engine::Scene& scene);

// Designer values of the swarm, in one place.
struct SwarmSettings {
    static constexpr float SteeringLimit = 10.0f;        // width of the steering range, metres
    static constexpr float SteeringSensitivity = 0.012f; // metres per screen pixel
    static constexpr float Overrun = 6.0f;               // metres glided past the goal
    static constexpr float BoxHeight = 2.0f;             // the contact box, metres, until the flock sizes it
    static constexpr float BoxDepth = 1.0f;
    // The flock's head flies this high: the formation reaches 2.75 m above and below it (half the
    // flock size plus the jitter), so the lowest unit stays 0.3 m over the road.
    static constexpr float FlyHeight = 3.05f;            // the swarm's height above the road
    // The contact box stays centred this low, where the drops, tongues and spikes meet it; the flock
    // sizes it square to its width, so a lone unit's box reaches 0.7 to 1.7 m over the road.
    static constexpr float BoxCentreHeight = 1.2f;
};

}  // namespace Zumbra::Game
