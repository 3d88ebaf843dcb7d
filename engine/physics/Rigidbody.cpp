// Rigidbody: settings and pushes, passed to the Bullet body the physics world keeps for it.
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace Engine::Physics {

namespace {
// SetMass raises lower values to this, so zero or a negative number still leaves a positive mass
// in builds where assert is compiled out.
constexpr float MinimumMass = 1e-6f;  // kilograms
}

// _proxy is left out on purpose of the list and stays null: the copy gets its own record in
// OnCreate. Sharing the pointer would have both components' OnDestroy remove the same body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _isKinematic(other._isKinematic),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _useGravity(other._useGravity),
      _freezeRotation(other._freezeRotation) {}

void Rigidbody::SetKinematic(bool kinematic) {
    // Without this return, setting the current mode again would stop a moving body.
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (!_proxy) return;
    // Motion is wiped before the world hears of the change, so the body enters its new mode at
    // rest. clearForces also drops pushes from AddForce and AddTorque that still wait for the next
    // step.
    _proxy->velocityPending = false;
    _proxy->rigid.setLinearVelocity(btVector3(0, 0, 0));
    _proxy->rigid.setAngularVelocity(btVector3(0, 0, 0));
    _proxy->rigid.clearForces();
    PhysicsWorld::Current().BodySettingsChanged(*_proxy);
}

void Rigidbody::SetMass(float kilograms) {
    assert(kilograms > 0 && "a body's mass must be positive");
    _mass = std::max(kilograms, MinimumMass);
    if (_proxy) PhysicsWorld::Current().BodySettingsChanged(*_proxy);
}

void Rigidbody::SetDrag(float perSecond) {
    assert(perSecond >= 0 && "drag cannot be negative");
    _drag = std::max(perSecond, 0.0f);
    if (_proxy) PhysicsWorld::Current().BodySettingsChanged(*_proxy);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    assert(perSecond >= 0 && "angular drag cannot be negative");
    _angularDrag = std::max(perSecond, 0.0f);
    if (_proxy) PhysicsWorld::Current().BodySettingsChanged(*_proxy);
}

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    if (_proxy) PhysicsWorld::Current().BodySettingsChanged(*_proxy);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (_freezeRotation == freeze) return;
    _freezeRotation = freeze;
    if (_proxy) PhysicsWorld::Current().BodySettingsChanged(*_proxy);
}

Vector3 Rigidbody::Velocity() const {
    if (!_proxy) return Vector3(0);
    // Must come before the read, here and in AngularVelocity. The method is const, but the call
    // works on the record behind _proxy.
    _proxy->SettleVelocity();
    return ToEngine(_proxy->rigid.getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& metresPerSecond) {
    // Without a proxy the value is dropped, not stored for later, so a velocity set before
    // OnCreate is lost. Unlike AddForce, this does not ask whether the body is live.
    if (_proxy && !_isKinematic) _proxy->rigid.setLinearVelocity(ToBullet(metresPerSecond));
}

Vector3 Rigidbody::AngularVelocity() const {
    if (!_proxy) return Vector3(0);
    _proxy->SettleVelocity();
    return ToEngine(_proxy->rigid.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (_proxy && !_isKinematic && !_freezeRotation)
        _proxy->rigid.setAngularVelocity(ToBullet(radiansPerSecond));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Nothing is queued: a push on a body that is not live is gone, not applied once it is
    // enabled.
    if (!_proxy || !_proxy->live || _isKinematic) return;
    btRigidBody& rigid = _proxy->rigid;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: an acceleration
            // of 3 on a mass of 2 is applied as a force of 6 and comes out as 3 again.
            // VelocityChange does the same with an impulse.
            rigid.applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rigid.applyCentralImpulse(f * _mass);
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_proxy || !_proxy->live || _isKinematic) return;
    btRigidBody& rigid = _proxy->rigid;
    btVector3 t = ToBullet(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // An angular acceleration (or change) times the world inertia tensor is the torque (or impulse).
        const btVector3& inverse = rigid.getInvInertiaDiagLocal();
        // Bullet stores inverse inertia, where 0 marks an axis that cannot turn. Such an axis gets
        // 0 here instead of a division by zero; an inverse of 0.5 gives an inertia of 2.
        const btVector3 inertia(inverse.x() > 0 ? 1 / inverse.x() : 0, inverse.y() > 0 ? 1 / inverse.y() : 0,
                                inverse.z() > 0 ? 1 / inverse.z() : 0);
        const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
        // Inertia is known per local axis, so the vector goes into body space, is scaled and comes
        // back. With inertia (1, 4, 4) and the body turned 90 degrees about z, a world (0, 3, 0)
        // is local (3, 0, 0) and stays 3; scaling in world space would give 12.
        t = basis * ((basis.transpose() * t) * inertia);
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        rigid.applyTorque(t);
    else
        rigid.applyTorqueImpulse(t);
}

Vector3 Rigidbody::Position() const {
    return _proxy ? ToEngine(_proxy->rigid.getWorldTransform().getOrigin()) : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return _proxy ? ToEngine(_proxy->rigid.getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void Rigidbody::OnCreate() {
    // The other lifecycle methods use _proxy without a null check, so this has to run before them.
    _proxy = PhysicsWorld::Current().AddBody(*this);
}
void Rigidbody::OnEnable() {
    PhysicsWorld::Current().EnableBody(*_proxy);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Current().DisableBody(*_proxy);
}
void Rigidbody::OnDestroy() {
    // The member is already null when RemoveBody starts, so from then on getters and setters take
    // their branch without a proxy.
    PhysicsWorld::Current().RemoveBody(std::exchange(_proxy, nullptr));
}

}  // namespace Engine::Physics
