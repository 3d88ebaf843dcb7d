// BodyProxy: what the physics world keeps for one rigid body: the Bullet body, the compound of the
// solid boxes that belong to it, and the placement it last took from or gave to its object.
// Not public: only engine/physics/*.cpp see Bullet. Owned by the PhysicsWorld from the Rigidbody's
// OnCreate to its OnDestroy.
#pragma once

#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/physics/ColliderProxy.h"

namespace Engine::Physics {

class Rigidbody;

struct BodyProxy {
    explicit BodyProxy(Rigidbody& owner)
        : rigidbody(&owner), rigid(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &compound)) {
        rigid.setUserPointer(this);
        // Few bodies, and a drifting body must never be put to sleep: no deactivation at all.
        rigid.setActivationState(DISABLE_DEACTIVATION);
        // Gravity is ours to set per body (UseGravity), never overwritten by the world's.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    // A solid collider in the compound, and where it sits relative to the body.
    struct Child {
        ColliderProxy* collider;
        BoxPlacement local;
        // What `local` was last checked against: the world stamps of the collider's transform and
        // of the body's, and the collider's own box. While they hold, `local` still holds.
        std::uint32_t colliderStamp = 0, bodyStamp = 0;
        Vector3 center{0, 0, 0}, size{0, 0, 0};
        bool current = false;
    };

    Rigidbody* rigidbody;
    btCompoundShape compound{false};  // few children: no tree
    btRigidBody rigid;
    std::vector<Child> children;  // in compound order (creation order of the colliders)
    // The compound's bounds are worked out again only before Bullet reads them (a step, a change of
    // settings), not at every move of a kinematic body's boxes.
    bool boundsStale = false;
    // While no dynamic body is in the world Bullet does not step, and nothing reads the compound's
    // children: a kinematic body's children are then not worked out at every step. The last step's
    // placement of each child's box (its collider's world placement) and of the body (lastPosition,
    // lastRotation) are kept, and the children are brought to that step when something reads them
    // (the body's settings, a ray cast's sync of transforms, the next step Bullet takes).
    bool childrenLag = false;
    void SettleBounds() {
        if (!boundsStale) return;
        boundsStale = false;
        compound.recalculateLocalAabb();
    }

    bool live = false;     // enabled, on an active object, not destroyed
    bool inWorld = false;  // in the dynamics world
    // How the body went into the dynamics world; a change of either means taking it out and back.
    bool worldKinematic = false;
    bool worldSolid = false;
    // The object's placement as the body last left it (dynamic) or took it (kinematic): a dynamic
    // body whose object reads otherwise at the next step was moved by code and is put there.
    Vector3 lastPosition{0, 0, 0};
    Quaternion lastRotation{1, 0, 0, 0};

    // A kinematic body's velocity is its last step's move over the step; few ever read it, so it is
    // worked out on reading (from the poses the step left: interpolation and world transform) and
    // not at every step. Bullet works out the same itself when it steps.
    float kinematicSeconds = 0;
    bool velocityPending = false;
    void SettleVelocity() {
        if (!velocityPending) return;
        velocityPending = false;
        btVector3 linear(0, 0, 0), angular(0, 0, 0);
        if (kinematicSeconds > 0)
            btTransformUtil::calculateVelocity(rigid.getInterpolationWorldTransform(), rigid.getWorldTransform(),
                                               kinematicSeconds, linear, angular);
        rigid.setLinearVelocity(linear);
        rigid.setAngularVelocity(angular);
    }
};

}  // namespace Engine::Physics
