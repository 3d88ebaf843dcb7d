// Collider: its life in the physics world follows the component's hooks.
#include "engine/physics/Collider.h"

#include <utility>

#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine::Physics {

Collider::Collider(const Collider& other)
    : Component(other), _center(other._center), _size(other._size), _isTrigger(other._isTrigger) {}

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    // Before OnCreate and after OnDestroy there is no record to update, so only the flag changes.
    if (_proxy) PhysicsWorld::Current().ColliderRoleChanged(*_proxy);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A collider that is not live answers nullptr even if its record still names a body.
    return _proxy && _proxy->live && _proxy->body ? _proxy->body->rigidbody : nullptr;
}

void Collider::OnCreate() {
    _proxy = PhysicsWorld::Current().AddCollider(*this);
}
void Collider::OnEnable() {
    PhysicsWorld::Current().EnableCollider(*_proxy);
}
void Collider::OnDisable() {
    PhysicsWorld::Current().DisableCollider(*_proxy);
}

void Collider::OnDestroy() {
    // The record goes before the subject completes: a subscriber that calls back on completion
    // finds `_proxy` null, so AttachedRigidbody gives nullptr and SetTrigger leaves the world
    // alone.
    PhysicsWorld::Current().RemoveCollider(std::exchange(_proxy, nullptr));
    _onTriggerEnter.OnCompleted();
}

}  // namespace Engine::Physics
