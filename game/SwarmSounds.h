// SwarmSounds: what a level sounds like: the background's music loop, the swarm's buzz (its unit
// count, and its place across the screen as the main camera sees it), and the effects of the
// moments the bus announces: the title's first touch, the boss's spray, the bite, the slap, the
// fanfare of a cleared level and the sting of a failed one. Not the effects that their own
// components play (gates, drops, zappers) nor the device (SoundManager). A component of the main
// scene on the swarm's steering object, which moves sideways with it; the buzz stops when it goes.
// Main thread only.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Zumbra::Game {

class SwarmSounds : public Engine::Component {
public:
    // -1 ... 1: where `world` lies across the camera's view, left to right (0 straight ahead, and
    // for a point beside or behind the camera).
    static float ScreenPan(const Engine::Camera& camera, float aspect, const Engine::Vector3& world);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::MainCameraCache _camera;
};

}  // namespace Zumbra::Game
