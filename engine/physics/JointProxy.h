// JointProxy: what the physics world keeps for one CharacterJoint: the Bullet constraint while the
// joint holds its two bodies, and the bodies it was made between. Not public: only
// engine/physics/*.cpp see Bullet. Owned by the PhysicsWorld from the joint's OnCreate to its OnDestroy.
#pragma once

#include <memory>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

namespace Engine::Physics {

class CharacterJoint;
struct BodyProxy;

struct JointProxy {
    explicit JointProxy(CharacterJoint& owner) : joint(&owner) {}
    JointProxy(const JointProxy&) = delete;
    JointProxy& operator=(const JointProxy&) = delete;

    CharacterJoint* joint;
    bool live = false;  // enabled, on an active object, not destroyed
    // In the dynamics world while both bodies are live; made again when one comes back.
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyProxy* own = nullptr;
    BodyProxy* connected = nullptr;
};

}  // namespace Engine::Physics
