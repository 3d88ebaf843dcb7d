// ITriggerListener: the interface a component implements to hear trigger-enter events of the
// colliders on its object, and, on a rigid body's object, of every collider that belongs to that body.
// Not a component by itself: derive from Component and from this. Called by the physics world after
// a fixed step, on the main thread; see PhysicsWorld.h for when and in what order.
#pragma once

namespace Engine::Physics {

class Collider;

class ITriggerListener {
public:
    // `other` began to overlap a collider of this object (or of this body). It is live for the call;
    // keep a Handle<Collider> to hold on to it. Destroying or disabling anything here is safe: a
    // collider gone this way hears nothing more from this step.
    virtual void OnTriggerEnter(Collider& other) = 0;

protected:
    ~ITriggerListener() = default;
};

}  // namespace Engine::Physics
