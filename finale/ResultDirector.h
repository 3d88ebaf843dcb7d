// ResultDirector: the finale of a level, from the swarm reaching the goal to the level being cleared.
// It switches the finale cameras, publishes the finale events in a fixed order with fixed pauses,
// runs the optional tap phase, and slows time for the phases played in slow motion. Not a visual:
// the units, the victim, the gauges and the screens react to what it publishes. One per main scene;
// everything it starts ends with its object.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/task/Task.h"
#include "game/VirtualCameraManager.h"

namespace Zumbra::Game {

class ResultDirector : public Engine::Component {
public:
    // Designer-set: switches the finale shots.
    Engine::Handle<VirtualCameraManager> cameraMgr;

    // The finale sequence; started once per Goal, bound to this object.
    Engine::Tasks::Task<> Play(Engine::CancellationToken token);
    // The tap phase: the player pumps the blood-sucking gauge for a set time of real time, by taps
    // (or Space, Enter, a controller's A); the time waits while the game time stands still (paused).
    Engine::Tasks::Task<> PlayBloodSuckingTap(Engine::CancellationToken token);

protected:
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Switch(VirtualCameraManager::CameraType type);
};

}  // namespace Zumbra::Game
