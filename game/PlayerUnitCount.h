// PlayerUnitCount: the number that floats over the swarm during the run: it shows the unit count,
// follows the swarm's steering sideways, faces the camera and grows as the camera pulls back. Not
// the count itself (PlayData.UnitCount). A scene component on the label's object, owned by it; the
// label is hidden (its object inactive) before Start and after Goal or GameOver. Main thread only.
#pragma once

#include <cstdint>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/ComponentRef.h"
#include "game/GameCamera.h"
#include "game/WorldText.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (SwarmComponents) and copied whole with a clone.
struct PlayerUnitCountSettings {
    ComponentRef<WorldText> countLabel;         // shows the count in plain decimal digits
    Engine::Handle<Engine::GameObject> target;  // the label's local x follows this object's local x
    float sensitivity = 1;                      // the share of the target's x the label follows
    ComponentRef<GameCamera> gameCamera;        // its depth damping scales the label

    bool operator==(const PlayerUnitCountSettings&) const = default;
};

class PlayerUnitCount : public Engine::Component, public PlayerUnitCountSettings {
public:
    PlayerUnitCount() = default;
    explicit PlayerUnitCount(PlayerUnitCountSettings settings) : PlayerUnitCountSettings(std::move(settings)) {}
    // A clone has the settings and looks for the camera afresh.
    PlayerUnitCount(const PlayerUnitCount& other) : Component(other), PlayerUnitCountSettings(other) {}

protected:
    void Start() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        countLabel.Remap(map);
        RemapObject(target, map);
        gameCamera.Remap(map);
    }

private:
    Engine::Handle<Engine::Camera> _camera;  // the main camera, found on first need
    std::int64_t _nextCameraSearch = 0;      // frame count from which a missing camera is looked for
};

}  // namespace Zumbra::Game
