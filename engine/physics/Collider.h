// Collider: what every collider shares: the trigger flag, the body it belongs to, trigger-enter
// events, and the box it occupies (every collider is a box today; BoxCollider is the one to add).
// Not a body: a collider with no Rigidbody on its object or above is static. A component, owned by
// its GameObject; it takes part in physics while active and enabled. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"

namespace Engine::Physics {

class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
public:
    // A trigger reports the colliders that begin to overlap it (see PhysicsWorld.h) and pushes
    // nothing; a solid collider is what dynamic bodies rest on and bump into.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    // The live body this collider belongs to (the nearest active Rigidbody on its object or above),
    // as of the last fixed step or the collider's enabling; nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // The colliders that begin to overlap this one, one value per new pair, after the fixed step in
    // which the overlap began. The pointer is live for the call only.
    Rx::Observable<Collider*> OnTriggerEnterAsObservable() const { return _onTriggerEnter.AsObservable(); }

protected:
    Collider() = default;
    Collider(const Collider& other);  // the copy is a collider of its own: same settings, no events

    // The box in the object's local space, metres, before the object's scale.
    const Vector3& LocalCenter() const { return _center; }
    const Vector3& LocalSize() const { return _size; }
    void SetLocalCenter(const Vector3& center) { _center = center; }
    void SetLocalSize(const Vector3& size) { _size = size; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    ColliderProxy* _proxy = nullptr;  // the world's record, from OnCreate to OnDestroy
    Vector3 _center{0, 0, 0};
    Vector3 _size{1, 1, 1};
    bool _isTrigger = false;
    Rx::Subject<Collider*> _onTriggerEnter;
};

}  // namespace Engine::Physics
