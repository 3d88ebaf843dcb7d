// CharacterJoint: the component's side; the world keeps the Bullet constraint (PhysicsWorld.cpp).
#include "engine/physics/CharacterJoint.h"

#include <utility>

#include "engine/physics/JointProxy.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine::Physics {

// `_proxy` is not copied and starts null: two joints sharing one record would both pass it to
// RemoveJoint.
CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingLimit(other.swingLimit),
      twistLimit(other.twistLimit) {}

bool CharacterJoint::IsJoined() const {
    // The record exists from OnCreate on, but may have no constraint yet, so an enabled joint can
    // still answer false.
    return _proxy && _proxy->constraint;
}

void CharacterJoint::RemapReferences(const CloneMap& map) {
    // The copied handle still names the source's target, so it is looked up in the map; one that
    // yields null stays unchanged.
    if (GameObject* target = connectedBody.Get()) connectedBody = map.Map(target);
}

void CharacterJoint::OnCreate() {
    _proxy = PhysicsWorld::Current().AddJoint(*this);
}
void CharacterJoint::OnEnable() {
    PhysicsWorld::Current().EnableJoint(*_proxy);
}
void CharacterJoint::OnDisable() {
    PhysicsWorld::Current().DisableJoint(*_proxy);
}
void CharacterJoint::OnDestroy() {
    // The member is nulled before RemoveJoint runs, so IsJoined already answers false during the
    // call.
    PhysicsWorld::Current().RemoveJoint(std::exchange(_proxy, nullptr));
}

}  // namespace Engine::Physics
