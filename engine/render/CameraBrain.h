// CameraBrain: the camera rig's brain. Every frame, after the tweens and before late update (the
// swarm and the course have moved by then), it moves each live virtual camera after its follow
// target (the follow body's offset and per-axis damping) and turns it to its look-at target, then
// puts the real camera (Camera::Main) at the shot of the highest priority, blending from the
// previous shot with an ease in and out when the winner changes. Not a component and not a shot:
// one brain per Runtime, made on first use (the first virtual camera enabled makes it) and owned by
// the runtime's globals. Headless it runs too. Main thread only; a frame allocates nothing.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/rx/Subscription.h"
#include "engine/scene/Object.h"

namespace Engine {

class Globals;
class VirtualCamera;

class CameraBrain {
public:
    static constexpr float DefaultBlendSeconds = 1.0f;

    // The brain of the current Runtime, made and hooked into its frame on first use.
    static CameraBrain& Current();
    static bool Exists();
    ~CameraBrain();

    // Seconds a change of shot takes (game time); 0 or less cuts at once.
    float DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(float seconds) { _defaultBlend = seconds; }

    // The shot in force: the active, enabled virtual camera of the highest priority, the latest
    // enabled among equals; nullptr when there is none. As of the last Update.
    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // 0 to 1: how far the running blend is, before easing; 1 when none runs.
    float BlendProgress() const;

    // One step of the rig over `deltaSeconds` of game time. The runtime calls it every frame.
    void Update(float deltaSeconds);

    // Damping as the follow body means it: the share of a gap closed in `deltaSeconds` when the
    // whole gap would be closed to 1% in `dampingSeconds`. 1 (rigid) for a damping of 0.
    static float DampingShare(float dampingSeconds, float deltaSeconds);

private:
    friend class VirtualCamera;
    friend class Engine::Globals;
    CameraBrain();
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    VirtualCamera* FindWinner() const;
    struct Pose {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
    };
    static Pose PoseOf(const VirtualCamera& camera);
    // Moves a shot's own transform after its targets; `snap` skips the damping (a fresh shot).
    static void MoveShot(VirtualCamera& camera, float deltaSeconds, bool snap);

    std::vector<VirtualCamera*> _cameras;  // enabled ones, in no order; removed when disabled
    unsigned long long _nextSerial = 1;    // enable order, for ties of priority
    Handle<VirtualCamera> _live;
    MainCameraCache _camera;  // the real camera
    float _defaultBlend = DefaultBlendSeconds;
    // The running blend: from a shot that keeps moving (_from), or from a still pose when the blend
    // began in the middle of another one or its shot is gone.
    bool _blending = false;
    Handle<VirtualCamera> _from;
    Pose _fromPose;
    float _blendElapsed = 0, _blendDuration = 0;
    Rx::Subscription _system;
};

}  // namespace Engine
