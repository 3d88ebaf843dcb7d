// Rigidbody: makes its object, and the colliders on it and below it, one rigid body.
// Kinematic: moved by position; at each fixed step the body takes its object's world placement, and
// its velocity is worked out from the move. Dynamic: simulated (gravity, forces, drag, contacts with
// solid colliders); after each fixed step the object takes the body's placement, and moving the
// object from code puts the body there (keeping its velocity).
// Not a collider: add a BoxCollider for the body's shape. A component owned by its GameObject; in the
// physics world while active and enabled. The centre of mass is the object's origin. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace Engine::Physics {

struct BodyProxy;

enum class ForceMode {
    Force,           // newtons, spread over the next fixed step; scaled by 1 / mass
    Acceleration,    // metres per second squared over the next fixed step; ignores mass
    Impulse,         // newton seconds, at once; scaled by 1 / mass
    VelocityChange,  // metres per second, at once; ignores mass
};

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);  // same settings, at rest

    bool IsKinematic() const { return _isKinematic; }
    // Switching either way leaves the body at rest.
    void SetKinematic(bool kinematic);

    float Mass() const { return _mass; }  // kilograms
    void SetMass(float kilograms);        // must be > 0

    // Drag slows the body exponentially: with no other force, velocity falls by a factor of e every
    // 1 / drag seconds. 0 is none. Per second, >= 0; angular drag likewise for the spin.
    float Drag() const { return _drag; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float perSecond);

    // Whether the world's gravity pulls this body; off for a body that applies its own each step.
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);

    // A body with frozen rotation keeps its rotation whatever hits it.
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World velocity, metres per second; for a kinematic body, its last step's move over the step.
    // Setting it on a kinematic body has no effect.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& metresPerSecond);
    // World angular velocity, radians per second about each axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    // Pushes a dynamic body through its centre of mass (see ForceMode). Ignored by a kinematic body
    // and by one that is not in the world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Turns a dynamic body: newton metres (Force), or newton metre seconds (Impulse).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Where the body is in the world, as of the last fixed step (or its enabling).
    Vector3 Position() const;
    Quaternion Rotation() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    BodyProxy* _proxy = nullptr;  // the world's record, from OnCreate to OnDestroy
    bool _isKinematic = false;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _freezeRotation = false;
};

}  // namespace Engine::Physics
