// CameraBrain: choice of shot, follow and damping, blends.
#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace Engine {

namespace {
// ln(0.01): a damping time closes all but 1% of the gap.
constexpr float LogResidual = -4.605170186f;

// Ease in and out (smoothstep): slow from the old shot, slow onto the new one.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The slope is zero at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156, and t = 0.5 gives
    // exactly 0.5.
    return t * t * (3 - 2 * t);
}

// The target's frame with the world's up kept: only its heading turns the offset.
Quaternion HeadingOf(const Transform& target) {
    Vector3 forward = target.Forward();
    forward.y = 0;
    // A target facing straight up or down has no heading, and normalizing a near-zero vector would
    // give NaN; the offset then stays in world axes.
    if (glm::dot(forward, forward) < 1e-8f) return Math::Identity();
    return glm::quatLookAtLH(glm::normalize(forward), Vector3(0, 1, 0));
}
}  // namespace

// The lambda captures this, so the brain must stay at one address while _system holds the
// subscription.
CameraBrain::CameraBrain()
    : _system(Runtime::Current().AddSystem(Runtime::Stage::BeforeLateUpdate, [this] { Update(Time::DeltaTime()); })) {}

CameraBrain& CameraBrain::Current() {
    // The runtime's globals own the brain: it goes when the Runtime does, after its scenes.
    return Globals::Of<CameraBrain>();
}

bool CameraBrain::Exists() {
    return Globals::Find<CameraBrain>() != nullptr;
}

CameraBrain::~CameraBrain() = default;

float CameraBrain::DampingShare(float dampingSeconds, float deltaSeconds) {
    // Tested before the time step, so a rigid axis closes its gap even in a frame of zero length,
    // and the division below never meets a zero.
    if (dampingSeconds <= 0) return 1;
    if (deltaSeconds <= 0) return 0;
    // With 1 s of damping, a 0.1 s step closes 1 - exp(-0.46) = 0.37 of the gap. Two steps of 0.05
    // s leave the same remainder, so the lag doesn't depend on the frame rate.
    return 1 - std::exp(LogResidual * deltaSeconds / dampingSeconds);
}

float CameraBrain::BlendProgress() const {
    if (!_blending || _blendDuration <= 0) return 1;
    return std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f);
}

void CameraBrain::Add(VirtualCamera& camera) {
    // A new serial is given even to a camera already listed, so enabling it again puts it ahead of
    // its equals in priority.
    camera._enableSerial = _nextSerial++;
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void CameraBrain::Remove(VirtualCamera& camera) {
    std::erase(_cameras, &camera);
}

VirtualCamera* CameraBrain::FindWinner() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : _cameras) {
        if (!c->IsActiveAndEnabled()) continue;
        // The serial settles ties, so the order of _cameras doesn't matter: priorities 10, 20, 20
        // with serials 3, 1, 2 pick serial 2.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->_enableSerial > best->_enableSerial))
            best = c;
    }
    return best;
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& camera) {
    const Transform& t = camera.GetTransform();
    return {t.Position(), t.Rotation()};
}

void CameraBrain::MoveShot(VirtualCamera& camera, float deltaSeconds, bool snap) {
    Transform& self = camera.GetTransform();
    const CameraFollowBody* body = camera.FollowBody();
    if (const GameObject* target = camera.follow.Get(); target && body) {
        const Transform& t = target->GetTransform();
        // Pitch and roll of the target are ignored: one facing +x with offset (0, 0, -10) puts the
        // camera 10 m towards -x, at the target's height.
        const Vector3 desired = t.Position() + HeadingOf(t) * body->followOffset;
        if (snap) {
            self.SetPosition(desired);
        } else {
            // The gap is damped per axis of the camera's own frame (right, up, forward).
            const Vector3 current = self.Position();
            const Quaternion frame = self.Rotation();
            // The inverse rotation brings the world gap into the camera's axes, so that each
            // damping acts on its own axis; frame turns the result back.
            Vector3 local = glm::inverse(frame) * (desired - current);
            local.x *= DampingShare(body->xDamping, deltaSeconds);
            local.y *= DampingShare(body->yDamping, deltaSeconds);
            local.z *= DampingShare(body->zDamping, deltaSeconds);
            self.SetPosition(current + frame * local);
        }
    }
    // Comes after the move, since the direction depends on the new position. The turn itself is
    // not damped, and it sets the axes for the next frame's damping.
    if (const GameObject* aim = camera.lookAt.Get()) self.LookAt(aim->GetTransform().Position());
}

void CameraBrain::Update(float deltaSeconds) {
    VirtualCamera* winner = FindWinner();
    // The real camera stays where it was left. With _live cleared, the next winner has no previous
    // shot and cuts in.
    if (!winner) {
        _live = nullptr;
        _blending = false;
        return;
    }
    Camera* camera = _camera.Get();
    VirtualCamera* previous = _live.Get();
    const bool fresh = winner != previous;
    if (fresh) {
        if (previous && camera && _defaultBlend > 0) {
            // A blend that starts inside another one starts from where the camera is now.
            if (_blending) {
                _from = nullptr;
                _fromPose = {camera->GetTransform().Position(), camera->GetTransform().Rotation()};
            } else {
                // _fromPose is still stale here; the MoveShot step further down fills it before
                // the mix reads it.
                _from = previous;
            }
            _blending = true;
            _blendElapsed = 0;
            _blendDuration = _defaultBlend;
        } else {
            _blending = false;
        }
        _live = winner;
    } else if (_blending) {
        _blendElapsed += deltaSeconds;
        // Cleared before the eye is placed, so the last frame of a blend lands exactly on the
        // winner's pose.
        if (_blendElapsed >= _blendDuration) _blending = false;
    }

    // A fresh shot snaps to its follow position, or it would drift in from wherever its transform
    // was last left.
    MoveShot(*winner, deltaSeconds, fresh);
    if (_blending) {
        // The outgoing shot keeps following its target during the blend. If its handle is null,
        // the last _fromPose stands as a still start.
        if (VirtualCamera* from = _from.Get(); from && from != winner) {
            MoveShot(*from, deltaSeconds, false);
            _fromPose = PoseOf(*from);
        }
    }
    // Checked only now, so the shots keep up with their targets even while there is no real
    // camera.
    if (!camera) return;
    const Pose to = PoseOf(*winner);
    Transform& eye = camera->GetTransform();
    if (!_blending) {
        eye.SetPosition(to.position);
        eye.SetRotation(to.rotation);
        return;
    }
    const float e = EaseInOut(BlendProgress());
    eye.SetPosition(glm::mix(_fromPose.position, to.position, e));
    eye.SetRotation(glm::slerp(_fromPose.rotation, to.rotation, e));
}

}  // namespace Engine
