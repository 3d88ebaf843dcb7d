// GameCamera: makes the run's camera lag further behind the swarm as the swarm grows, by tweening
// the depth damping of the run camera's follow body with the unit count. Not the camera rig (the
// engine's VirtualCamera and its follow body) nor the choice of shot (VirtualCameraManager). A scene
// component, owned by its object; its watcher and tween live as long as that object. Main thread.
#pragma once

#include "engine/render/CameraFollowBody.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/ComponentRef.h"

namespace Zumbra::Game {

// Designer-set; read from content in one place (SwarmComponents) and copied whole with a clone.
struct GameCameraSettings {
    ComponentRef<Engine::VirtualCamera> virtualCamera;  // the run's virtual camera

    bool operator==(const GameCameraSettings&) const = default;
};

class GameCamera : public Engine::Component, public GameCameraSettings {
public:
    GameCamera() = default;
    explicit GameCamera(GameCameraSettings settings) : GameCameraSettings(std::move(settings)) {}
    explicit GameCamera(ComponentRef<Engine::VirtualCamera> camera) : GameCameraSettings{std::move(camera)} {}
    // A clone has the settings and finds its follow body afresh.
    GameCamera(const GameCamera& other) : Component(other), GameCameraSettings(other) {}

    // The follow body's depth damping now; 0 when the camera has no follow body.
    float ZDamping() const {
        const Engine::CameraFollowBody* body = _transposer.Get();
        return body ? body->zDamping : 0.0f;
    }
    // The damping a swarm of `unitCount` units is aimed at: 0.0075 per unit beyond the first, at
    // most 1.5.
    static float DampingFor(int unitCount);

protected:
    void OnCreate() override;
    void Start() override;
    void RemapReferences(const Engine::CloneMap& map) override { virtualCamera.Remap(map); }

private:
    void FindTransposer();

    Engine::Handle<Engine::CameraFollowBody> _transposer;  // the run camera's follow body
    Engine::Tweens::Tween _tween;                          // the damping tween still running, if any
};

}  // namespace Zumbra::Game
