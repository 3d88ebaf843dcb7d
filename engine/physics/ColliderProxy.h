// ColliderProxy: what the physics world keeps for one collider: its exact box, where that box was
// last put, its place in the broadphase of triggers and rays, and its role (trigger or solid, and
// the body it belongs to). Not public: only engine/physics/*.cpp see Bullet.
// Owned by the PhysicsWorld from the collider's OnCreate to its OnDestroy.
#pragma once

#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/math/Math.h"
#include "engine/physics/BoxOverlap.h"

namespace Engine {
class Transform;
}

namespace Engine::Physics {

class Collider;
struct BodyProxy;

// A box in world space, or (for a solid collider in a body's compound) relative to the body.
struct BoxPlacement {
    Vector3 center{0, 0, 0};  // metres
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{-1, -1, -1};  // metres; negative until first placed
    friend bool operator==(const BoxPlacement&, const BoxPlacement&) = default;
};

struct ColliderProxy {
    ColliderProxy(Collider& owner, std::uint64_t creationSerial) : collider(&owner), serial(creationSerial) {
        // No collision margin: the box is exactly its half extents, for triggers and contacts alike.
        box.setMargin(0);
        solid.setCollisionShape(&box);
        solid.setUserPointer(this);
        solid.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider* collider;
    std::uint64_t serial;  // creation order in this world: the order trigger events follow

    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};    // half extents with the object's scale applied
    btTransform pose = btTransform::getIdentity();  // world pose of the box centre, as last placed
    BoxPlacement placed;                            // what pose and box were set from
    // What `placed` was worked out from: the transform's world stamp and the collider's own box.
    // While they hold, the placement cannot have changed and is not worked out again.
    std::uint32_t placedStamp = 0;
    Vector3 placedCenter{0, 0, 0}, placedSize{0, 0, 0};
    bool placedCurrent = false;
    // The box's world placement as last worked out, and what from (as above): a solid box of a body
    // is wanted twice a step, relative to its body for the compound and in the world for the
    // broadphase, from the same transform.
    BoxPlacement world;
    std::uint32_t worldStamp = 0;
    Vector3 worldCenter{0, 0, 0}, worldSize{0, 0, 0};
    bool worldCurrent = false;

    btBroadphaseProxy* broadphase = nullptr;  // in the trigger and ray broadphase while live
    // Placed since its proxy last moved: the proxy of a box on a layer ignored for every layer (one
    // that can have no pairs) moves only when a ray cast is about to read the broadphase.
    bool broadphaseLags = false;
    btCollisionObject solid;                  // a solid collider with no body, in the dynamics world
    bool solidInWorld = false;

    // Role, as the broadphase filter saw it when the proxy went in; changing it re-inserts the proxy.
    BodyProxy* body = nullptr;  // the live body this collider belongs to, or none (static)
    bool trigger = false;
    // The object's layer when the proxy went in, and whether the broadphase's filter has since met
    // it on another: then its pairs are to be met again under the layer it has now.
    int filteredLayer = 0;
    bool layerStale = false;
    // What `body` was last found from: the transform's world stamp and the world's count of
    // changes to the set of live bodies.
    std::uint32_t resolvedStamp = 0;
    std::uint64_t resolvedBodySet = 0;
    bool resolvedCurrent = false;
    // The transforms `body` was found through: the collider's, its parent's, and so on up to the
    // body's (or to the root, for a static collider); 0 when the chain is longer than the room here.
    // While that chain holds, with the same bodies live, moves do not matter: `body` still holds.
    static constexpr int MaxResolvedChain = 6;
    const Transform* resolvedChain[MaxResolvedChain] = {};
    int resolvedChainLength = 0;

    // Counts placements of the box (moved, resized, put in the world): an overlap answer found
    // since the last one still holds. The box as the overlap test reads it, taken from the placement
    // `frameAt` when a test first wants it (most placements meet no exact test).
    std::uint64_t placedAt = 0;
    std::uint64_t frameAt = 0;
    BoxFrame overlapFrame{};

    bool live = false;             // enabled, on an active object, not destroyed: in the world
    std::uint32_t generation = 0;  // counts activations; an enter found before a re-activation is stale
};

}  // namespace Engine::Physics
