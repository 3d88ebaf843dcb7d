// PhysicsWorld: the fixed step, trigger pairs, ray casts, and the bookkeeping of bodies and colliders.
// Two Bullet structures: a broadphase of every live collider (trigger pairs and ray casts, each pair
// checked with BoxOverlap, Bullet's box-box answer found the quick way; no contact caching), and a
// dynamics world of the rigid bodies and the solid colliders that are not on a body (what dynamic
// bodies land on), its contacts between lone boxes through BoxContacts and its pools and working
// arrays sized up front.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <LinearMath/btAlignedAllocator.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/Runtime.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BoxContacts.h"
#include "engine/physics/BoxOverlap.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/JointProxy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Engine::Physics {

namespace {

std::atomic<std::uint64_t> s_bulletAllocations{0};

void* CountedAllocate(std::size_t size) {
    s_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* block) {
    std::free(block);
}

constexpr float MaxRayDistance = 100000.0f;  // metres
// Pools for the few contacts of dynamic bodies; past them Bullet falls back to the heap.
constexpr int ContactPoolSize = 128;

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 &&
           ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

// Whether two colliders make a pair that trigger events are about.
bool FormsTriggerPair(const ColliderProxy& a, const ColliderProxy& b) {
    return a.live && b.live && (a.trigger || b.trigger) && (a.body || b.body) && a.body != b.body;
}

bool LayerInRange(int layer) {
    return layer >= 0 && layer < 32;
}

// Bit m of ignored[n]: layers n and m form no trigger pairs.
bool LayersIgnoredIn(const std::uint32_t (&ignored)[32], int layerA, int layerB) {
    return LayerInRange(layerA) && LayerInRange(layerB) && ((ignored[layerA] >> layerB) & 1u) != 0;
}

// Keeps the broadphase to the pairs that can matter: trigger pairs on layers not ignored for each
// other, as the layers are when the pair is met. A proxy met on a layer other than the one it went
// in with is marked, and put in again before the step's pairs are found (PhysicsWorld::Impl::
// RefilterLayers), as are all after a change of the ignored layers: no pair is missed for a layer
// that has changed since.
struct TriggerPairFilter final : btOverlapFilterCallback {
    explicit TriggerPairFilter(const std::uint32_t (&ignoredLayers)[32]) : ignored(ignoredLayers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto& a = *static_cast<ColliderProxy*>(p0->m_clientObject);
        auto& b = *static_cast<ColliderProxy*>(p1->m_clientObject);
        return FormsTriggerPair(a, b) && !LayersIgnoredIn(ignored, LayerMet(a), LayerMet(b));
    }
    static int LayerMet(ColliderProxy& c) {
        const int layer = c.collider->GetGameObject().Layer();
        if (layer != c.filteredLayer) c.layerStale = true;
        return layer;
    }
    const std::uint32_t (&ignored)[32];
};

// The box as the overlap test reads it: where it was last placed, with Bullet's margin.
BoxPose PoseOf(const ColliderProxy& c) {
    BoxPose p;
    const btMatrix3x3& basis = c.pose.getBasis();
    const btVector3& origin = c.pose.getOrigin();
    const btVector3 half = c.box.getHalfExtentsWithMargin();
    for (int i = 0; i < 3; ++i) {
        p.origin[i] = origin[i];
        p.half[i] = half[i];
        for (int k = 0; k < 3; ++k) p.basis[i][k] = basis[i][k];
    }
    return p;
}

// The collider's box in world space: its object's placement and lossy scale applied.
BoxPlacement WorldPlacement(const Collider& collider, const Vector3& center, const Vector3& size) {
    const Transform& t = collider.GetTransform();
    BoxPlacement p;
    p.center = t.TransformPoint(center);
    p.rotation = t.Rotation();
    p.halfExtents = 0.5f * glm::abs(size) * glm::abs(t.LossyScale());
    return p;
}

// Bit for bit the same: what a cache of placements compares its inputs by (a not-a-number input
// never makes a placement that is kept).
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// Distance along a unit ray to where it enters the box, and the face normal there; false if it
// misses, or starts inside.
bool RayEntersBox(const BoxPlacement& box, const Vector3& origin, const Vector3& direction, float& distance,
                  Vector3& normal) {
    const Quaternion toLocal = glm::conjugate(box.rotation);
    const Vector3 o = toLocal * (origin - box.center);
    const Vector3 d = toLocal * direction;
    const Vector3& h = box.halfExtents;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const float t1 = (-h[i] - o[i]) / d[i];
        const float t2 = (h[i] - o[i]) / d[i];
        const float entry = std::min(t1, t2);
        if (entry > tNear) {
            tNear = entry;
            axis = i;
            side = d[i] > 0 ? -1.0f : 1.0f;
        }
        tFar = std::min(tFar, std::max(t1, t2));
        if (tNear > tFar) return false;
    }
    if (axis < 0 || tNear < 0) return false;
    Vector3 local(0, 0, 0);
    local[axis] = side;
    distance = tNear;
    normal = box.rotation * local;
    return true;
}

// Moves a proxy of a dbvt broadphase to new bounds, as btDbvtBroadphase::setAabb does. Most moves
// stay inside the fattened bounds of the proxy's leaf, where Bullet's move only files the proxy
// under the current stage with its new bounds; that is done here without the call and the
// working out around it. Anything else goes to Bullet.
void MoveDbvtProxy(btDbvtBroadphase& broadphase, btDispatcher& dispatcher, btBroadphaseProxy* handle,
                   const btVector3& lo, const btVector3& hi) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    const int stage = proxy->stage;
    if (stage == btDbvtBroadphase::STAGECOUNT || !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
        // Out of its leaf: the leaf is made room for the next few moves (a quarter of the box each
        // way), which only adds candidates the exact test turns away.
        const btVector3 room = (hi - lo) * btScalar(0.25);
        broadphase.setAabb(handle, lo - room, hi + room, &dispatcher);
        proxy->m_aabbMin = lo;
        proxy->m_aabbMax = hi;
        return;
    }
    ++broadphase.m_updates_call;
    // Out of its stage's list (links: previous, next) and to the front of the current one.
    btDbvtProxy*& from = broadphase.m_stageRoots[stage];
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        from = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    proxy->m_aabbMin = lo;
    proxy->m_aabbMax = hi;
    proxy->stage = broadphase.m_stageCurrent;
    btDbvtProxy*& to = broadphase.m_stageRoots[broadphase.m_stageCurrent];
    proxy->links[0] = nullptr;
    proxy->links[1] = to;
    if (to) to->links[0] = proxy;
    to = proxy;
}

btVector3 UnitBoxInertia(float mass) {
    return btVector3(mass / 6, mass / 6, mass / 6);
}

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = ContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = ContactPoolSize;
    return info;
}

// Bullet keeps its working arrays from step to step and grows them to the most they have held; ours
// start with room for the pools above, so that the first fall of a rag doll allocates nothing.
struct ReservedDispatcher final : btCollisionDispatcher {
    explicit ReservedDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        m_manifoldsPtr.reserve(ContactPoolSize);
    }
};

// The solver's rows for a few rag dolls: two contact points a pooled manifold (it holds up to four),
// each with up to two friction rows; bodies; joints, of up to six rows each (a cone-twist joint).
constexpr int SolverBodies = 32;
constexpr int SolverJoints = 32;
constexpr int SolverContacts = 2 * ContactPoolSize;
constexpr int SolverJointRows = 6 * SolverJoints;

struct ReservedSolver final : btSequentialImpulseConstraintSolver {
    ReservedSolver() {
        m_tmpSolverBodyPool.reserve(SolverBodies);
        m_tmpSolverContactConstraintPool.reserve(SolverContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * SolverContacts);
        m_tmpSolverNonContactConstraintPool.reserve(SolverJointRows);
        m_tmpConstraintSizesPool.reserve(SolverJoints);
        m_orderTmpConstraintPool.reserve(2 * SolverContacts);
        m_orderFrictionConstraintPool.reserve(2 * SolverContacts);
        m_orderNonContactConstraintPool.reserve(SolverJointRows);
    }
};

}  // namespace

// -----------------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner)
        : world(owner),
          configuration(SmallPools()),
          dispatcher(&configuration),
          boxContacts(dispatcher, configuration),
          dynamics(&dispatcher, &dynamicsBroadphase, &solver, &configuration) {
        triggers.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setGravity(ToBullet(owner._gravity));
    }
    ~Impl();

    // A pair of colliders, the earlier-created first.
    struct Pair {
        ColliderProxy* first;
        ColliderProxy* second;
        std::uint64_t firstSerial;
        std::uint64_t secondSerial;
        bool operator<(const Pair& o) const {
            return firstSerial != o.firstSerial ? firstSerial < o.firstSerial : secondSerial < o.secondSerial;
        }
        bool SameAs(const Pair& o) const {
            return firstSerial == o.firstSerial && secondSerial == o.secondSerial;
        }
    };
    struct Enter {
        ColliderProxy* first;
        ColliderProxy* second;
        std::uint32_t firstGeneration;
        std::uint32_t secondGeneration;
    };

    void EnableCollider(ColliderProxy& c);
    void DisableCollider(ColliderProxy& c);
    void LeaveRole(ColliderProxy& c);
    void TakeRole(ColliderProxy& c, BodyProxy* body, bool trigger);
    void Reclassify(ColliderProxy& c, BodyProxy* body, bool trigger) {
        LeaveRole(c);
        TakeRole(c, body, trigger);
    }
    bool Place(ColliderProxy& c);
    const BoxPlacement& WorldOf(ColliderProxy& c, std::uint32_t stamp);
    void SyncCollider(ColliderProxy& c);
    void SyncColliders(bool onBodies);
    BodyProxy* FindBody(const ColliderProxy& c) const;
    void ResolveAttachments();
    static bool ResolvedChainHolds(const ColliderProxy& c);

    void EnableBody(BodyProxy& b);
    void DisableBody(BodyProxy& b);
    void RebuildCompound(BodyProxy& b);
    void ApplySettings(BodyProxy& b);
    void ApplyGravity(BodyProxy& b);
    void UpdateChildren(BodyProxy& b, const Vector3& bodyPosition, const Quaternion& bodyRotation);
    void CatchUpChildren(BodyProxy& b);
    void CatchUpAllChildren() {
        for (BodyProxy* b : bodies)
            CatchUpChildren(*b);
    }
    int PrepareBodies(float seconds);
    void WriteBackBodies();

    void Join(JointProxy& j);
    void Unjoin(JointProxy& j);
    void JoinAll();
    void UnjoinBody(const BodyProxy& b);

    void DropDestroyed();
    void FindPairs();
    void Deliver();
    bool StillCurrent(const Enter& e) const;
    void Notify(const Enter& e, ColliderProxy& self, ColliderProxy& other);
    void NotifyListeners(const Enter& e, GameObject& object, Collider& other);

    PhysicsWorld& world;
    btDefaultCollisionConfiguration configuration;
    ReservedDispatcher dispatcher;
    BoxContacts boxContacts;
    btDbvtBroadphase dynamicsBroadphase;
    ReservedSolver solver;
    btDiscreteDynamicsWorld dynamics;
    TriggerPairFilter filter{ignoredLayers};
    btDbvtBroadphase triggers;  // every live collider: trigger pairs and ray casts

    std::vector<ColliderProxy*> colliders;  // creation order
    std::vector<BodyProxy*> bodies;         // creation order
    std::vector<JointProxy*> joints;        // creation order
    std::size_t joinedCount = 0;
    std::size_t liveColliders = 0;
    std::size_t liveBodies = 0;
    std::uint64_t bodySetChanges = 0;  // counts bodies going live or leaving: attachments may change
    std::vector<std::pair<const Transform*, BodyProxy*>> liveBodyTransforms;  // ResolveAttachments' scratch
    std::uint64_t nextSerial = 1;

    std::vector<Pair> pairs;    // overlapping as of the last step, sorted
    std::vector<Pair> found;    // this step's, sorted; swapped with pairs (both keep their capacity)
    // The exact test's answers of the last step, by the colliders' serials in the broadphase's order,
    // sorted; one whose boxes have not been placed since is taken again.
    struct Answer {
        std::uint64_t firstSerial, secondSerial;
        bool overlap;
        bool operator<(const Answer& o) const {
            return firstSerial != o.firstSerial ? firstSerial < o.firstSerial : secondSerial < o.secondSerial;
        }
    };
    std::vector<Answer> answers, nextAnswers;
    std::uint64_t placements = 0;  // counts placements; the clock of ColliderProxy::placedAt
    std::uint64_t answeredAt = 0;  // the count when `answers` were found
    bool Overlapping(ColliderProxy& a, ColliderProxy& b);
    // After the box's pose or size changed: answers found before no longer hold.
    void Placed(ColliderProxy& c) { c.placedAt = ++placements; }
    static const BoxFrame& OverlapFrame(ColliderProxy& c) {
        if (c.frameAt != c.placedAt) {
            c.overlapFrame = FrameOf(PoseOf(c));
            c.frameAt = c.placedAt;
        }
        return c.overlapFrame;
    }
    std::vector<Enter> enters;  // new this step, in delivery order
    bool delivering = false;

    // Bit m of ignoredLayers[n]: layers n and m form no trigger pairs. Read at each step, from the
    // objects' layers then, so that a layer changed later counts at once.
    std::uint32_t ignoredLayers[32] = {};
    bool anyLayerIgnored = false;
    bool ignoredLayersChanged = false;  // since the broadphase's pairs were last filtered
    bool LayersIgnored(const ColliderProxy& a, const ColliderProxy& b) const {
        return anyLayerIgnored && LayersIgnoredIn(ignoredLayers, a.collider->GetGameObject().Layer(),
                                                  b.collider->GetGameObject().Layer());
    }
    void RefilterLayers();
    void PutInTriggerBroadphase(ColliderProxy& c);
    // A box on a layer ignored for every layer forms no pairs: the broadphase holds it for ray casts.
    bool PairsImpossible(const ColliderProxy& c) const {
        const int layer = c.collider->GetGameObject().Layer();
        return anyLayerIgnored && LayerInRange(layer) && ignoredLayers[layer] == ~0u;
    }
    std::vector<ColliderProxy*> lagging;  // live colliders whose broadphase proxies lag their boxes
    void MoveInTriggerBroadphase(ColliderProxy& c);
    void StopLagging(ColliderProxy& c);
    void CatchUpBroadphase();  // before the broadphase is read for rays
};

PhysicsWorld::Impl::~Impl() {
    // Components are gone before the world (the runtime unloads its scenes first); whatever is left
    // is taken out of Bullet and freed without touching its component. Joints first: they hold bodies.
    for (JointProxy* j : joints) {
        if (j->constraint) dynamics.removeConstraint(j->constraint.get());
        delete j;
    }
    for (ColliderProxy* c : colliders) {
        if (c->broadphase) triggers.destroyProxy(c->broadphase, &dispatcher);
        if (c->solidInWorld) dynamics.removeCollisionObject(&c->solid);
        delete c;
    }
    for (BodyProxy* b : bodies) {
        if (b->inWorld) dynamics.removeRigidBody(&b->rigid);
        delete b;
    }
}

// Colliders --------------------------------------------------------------------------------------

const BoxPlacement& PhysicsWorld::Impl::WorldOf(ColliderProxy& c, std::uint32_t stamp) {
    const Collider& collider = *c.collider;
    if (c.worldCurrent && stamp == c.worldStamp && SameBits(collider._center, c.worldCenter) &&
        SameBits(collider._size, c.worldSize))
        return c.world;
    c.world = WorldPlacement(collider, collider._center, collider._size);
    c.worldStamp = stamp;
    c.worldCenter = collider._center;
    c.worldSize = collider._size;
    c.worldCurrent = c.world == c.world;
    return c.world;
}

bool PhysicsWorld::Impl::Place(ColliderProxy& c) {
    const Collider& collider = *c.collider;
    const std::uint32_t stamp = collider.GetTransform().WorldStamp();
    if (c.placedCurrent && stamp == c.placedStamp && SameBits(collider._center, c.placedCenter) &&
        SameBits(collider._size, c.placedSize))
        return false;
    const BoxPlacement& p = WorldOf(c, stamp);
    c.placedStamp = stamp;
    c.placedCenter = collider._center;
    c.placedSize = collider._size;
    // A placement that is not equal to itself (not a number somewhere) is worked out every time.
    c.placedCurrent = p == p;
    if (p == c.placed) return false;
    c.placed = p;
    c.box.setImplicitShapeDimensions(ToBullet(p.halfExtents));
    c.pose = ToBullet(p.center, p.rotation);
    Placed(c);
    return true;
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& c) {
    if (!Place(c)) return;
    if (c.broadphase) {
        if (!PairsImpossible(c)) {
            MoveInTriggerBroadphase(c);
            StopLagging(c);
        } else if (!c.broadphaseLags) {
            c.broadphaseLags = true;
            lagging.push_back(&c);
        }
    }
    if (c.solidInWorld) {
        c.solid.setWorldTransform(c.pose);
        dynamics.updateSingleAabb(&c.solid);
    }
}

void PhysicsWorld::Impl::MoveInTriggerBroadphase(ColliderProxy& c) {
    btVector3 lo, hi;
    c.box.getAabb(c.pose, lo, hi);
    MoveDbvtProxy(triggers, dispatcher, c.broadphase, lo, hi);
}

void PhysicsWorld::Impl::StopLagging(ColliderProxy& c) {
    if (!c.broadphaseLags) return;
    c.broadphaseLags = false;
    std::erase(lagging, &c);
}

void PhysicsWorld::Impl::CatchUpBroadphase() {
    for (ColliderProxy* c : lagging) {
        c->broadphaseLags = false;
        MoveInTriggerBroadphase(*c);
    }
    lagging.clear();
}

void PhysicsWorld::Impl::SyncColliders(bool onBodies) {
    for (ColliderProxy* c : colliders)
        if (c->live && (c->body != nullptr) == onBodies) SyncCollider(*c);
}

void PhysicsWorld::Impl::LeaveRole(ColliderProxy& c) {
    if (c.broadphase) {
        StopLagging(c);
        triggers.destroyProxy(c.broadphase, &dispatcher);
        c.broadphase = nullptr;
    }
    if (c.solidInWorld) {
        dynamics.removeCollisionObject(&c.solid);
        c.solidInWorld = false;
    }
    // Out of the body first, so that the rebuilt compound leaves it out.
    if (BodyProxy* body = std::exchange(c.body, nullptr); body && !c.trigger) RebuildCompound(*body);
}

void PhysicsWorld::Impl::TakeRole(ColliderProxy& c, BodyProxy* body, bool trigger) {
    c.body = body;
    c.trigger = trigger;
    PutInTriggerBroadphase(c);
    if (trigger) return;
    if (body) {
        RebuildCompound(*body);
    } else {
        c.solid.setWorldTransform(c.pose);
        dynamics.addCollisionObject(&c.solid, btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        c.solidInWorld = true;
    }
}

void PhysicsWorld::Impl::PutInTriggerBroadphase(ColliderProxy& c) {
    // A new proxy meets every box it overlaps at once, under the filter's view of its role and layer.
    c.filteredLayer = c.collider->GetGameObject().Layer();
    c.layerStale = false;
    btVector3 lo, hi;
    c.box.getAabb(c.pose, lo, hi);
    c.broadphase = triggers.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, &c, 1, -1, &dispatcher);
}

void PhysicsWorld::Impl::RefilterLayers() {
    // Before the pairs are found: nothing changes a layer during the step.
    const bool all = std::exchange(ignoredLayersChanged, false);
    for (ColliderProxy* c : colliders) {
        if (!c->live || !c->broadphase) continue;
        if (!all && !c->layerStale && c->collider->GetGameObject().Layer() == c->filteredLayer) continue;
        StopLagging(*c);
        triggers.destroyProxy(c->broadphase, &dispatcher);
        PutInTriggerBroadphase(*c);
    }
}

void PhysicsWorld::Impl::EnableCollider(ColliderProxy& c) {
    if (c.live || c.collider->IsDestroyed()) return;
    c.live = true;
    ++c.generation;
    c.resolvedCurrent = false;
    ++liveColliders;
    Place(c);
    Placed(c);
    TakeRole(c, FindBody(c), c.collider->_isTrigger);
}

void PhysicsWorld::Impl::DisableCollider(ColliderProxy& c) {
    if (!c.live) return;
    c.live = false;
    --liveColliders;
    LeaveRole(c);
    std::erase_if(pairs, [&c](const Pair& p) { return p.first == &c || p.second == &c; });
}

BodyProxy* PhysicsWorld::Impl::FindBody(const ColliderProxy& c) const {
    if (liveBodies == 0) return nullptr;
    for (const Transform* t = &c.collider->GetTransform(); t; t = t->Parent())
        for (BodyProxy* b : bodies)
            if (b->live && &b->rigidbody->GetTransform() == t) return b;
    return nullptr;
}

void PhysicsWorld::Impl::ResolveAttachments() {
    // The same search as FindBody, over the live bodies' transforms gathered once (in creation
    // order, so the first body of an object still wins): pooled bodies lie disabled by the hundred.
    liveBodyTransforms.clear();
    for (BodyProxy* b : bodies)
        if (b->live) liveBodyTransforms.emplace_back(&b->rigidbody->GetTransform(), b);
    // A collider whose chain of transforms up to its body (or the root) is as it was when it was
    // last resolved, with the same bodies live, belongs where it did; so does one whose transform has
    // not moved (nor changed parent) since then, where the chain was too long to keep.
    for (ColliderProxy* c : colliders) {
        if (!c->live) continue;
        const Transform& own = c->collider->GetTransform();
        if (c->resolvedCurrent && bodySetChanges == c->resolvedBodySet) {
            if (c->resolvedChainLength > 0 ? ResolvedChainHolds(*c) : own.WorldStamp() == c->resolvedStamp)
                continue;
        }
        BodyProxy* body = nullptr;
        int length = 0;
        for (const Transform* t = &own; t && !body; t = t->Parent()) {
            if (length < ColliderProxy::MaxResolvedChain) c->resolvedChain[length] = t;
            ++length;
            for (const auto& [transform, b] : liveBodyTransforms)
                if (transform == t) {
                    body = b;
                    break;
                }
        }
        if (body != c->body) Reclassify(*c, body, c->trigger);
        c->resolvedChainLength = length <= ColliderProxy::MaxResolvedChain ? length : 0;
        if (c->resolvedChainLength == 0) c->resolvedStamp = own.WorldStamp();
        c->resolvedBodySet = bodySetChanges;
        c->resolvedCurrent = true;
    }
}

bool PhysicsWorld::Impl::ResolvedChainHolds(const ColliderProxy& c) {
    const Transform* t = c.resolvedChain[0];
    for (int i = 1; i < c.resolvedChainLength; ++i) {
        t = t->Parent();
        if (t != c.resolvedChain[i]) return false;
    }
    // Ended at the body found, or at the root with none.
    return c.body != nullptr || t->Parent() == nullptr;
}

// Bodies -----------------------------------------------------------------------------------------

void PhysicsWorld::Impl::ApplyGravity(BodyProxy& b) {
    b.rigid.setGravity(b.rigidbody->_useGravity ? ToBullet(world._gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::ApplySettings(BodyProxy& b) {
    CatchUpChildren(b);
    b.SettleBounds();
    const Rigidbody& rb = *b.rigidbody;
    const bool kinematic = rb._isKinematic;
    const bool solid = !b.children.empty();
    if (b.inWorld && (!b.live || kinematic != b.worldKinematic || solid != b.worldSolid)) {
        dynamics.removeRigidBody(&b.rigid);
        b.inWorld = false;
    }
    int flags = b.rigid.getCollisionFlags();
    if (kinematic) {
        b.rigid.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia = UnitBoxInertia(rb._mass);
        if (solid) b.compound.calculateLocalInertia(rb._mass, inertia);
        b.rigid.setMassProps(rb._mass, inertia);
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b.rigid.setCollisionFlags(flags);
    b.rigid.updateInertiaTensor();
    // Bullet damps by (1 - d)^seconds each step; this d makes that e^(-drag * seconds).
    b.rigid.setDamping(1 - std::exp(-rb._drag), 1 - std::exp(-rb._angularDrag));
    b.rigid.setAngularFactor(rb._freezeRotation ? 0 : 1);
    b.SettleVelocity();
    if (rb._freezeRotation) b.rigid.setAngularVelocity(btVector3(0, 0, 0));
    ApplyGravity(b);
    if (b.live && !b.inWorld) {
        // A body with no solid box collides with nothing in the dynamics world; it still moves.
        if (solid)
            dynamics.addRigidBody(&b.rigid);
        else
            dynamics.addRigidBody(&b.rigid, 0, 0);
        b.inWorld = true;
        b.worldKinematic = kinematic;
        b.worldSolid = solid;
    }
}

void PhysicsWorld::Impl::RebuildCompound(BodyProxy& b) {
    b.childrenLag = false;  // worked out afresh below
    b.SettleBounds();
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.children.clear();
    if (b.live) {
        const Transform& t = b.rigidbody->GetTransform();
        const Vector3 position = t.Position();
        const Quaternion toLocal = glm::conjugate(t.Rotation());
        for (ColliderProxy* c : colliders) {
            if (!c->live || c->body != &b || c->trigger) continue;
            const BoxPlacement w = WorldPlacement(*c->collider, c->collider->_center, c->collider->_size);
            BoxPlacement local{toLocal * (w.center - position), glm::normalize(toLocal * w.rotation),
                               w.halfExtents};
            c->box.setImplicitShapeDimensions(ToBullet(local.halfExtents));
            Placed(*c);
            b.compound.addChildShape(ToBullet(local.center, local.rotation), &c->box);
            b.children.push_back({c, local});
        }
        b.compound.recalculateLocalAabb();
    }
    // A pair's contact algorithm fits what the compound held when the pair began.
    if (b.inWorld)
        dynamics.getPairCache()->cleanProxyFromPairs(b.rigid.getBroadphaseHandle(), &dispatcher);
    ApplySettings(b);
}

void PhysicsWorld::Impl::UpdateChildren(BodyProxy& b, const Vector3& bodyPosition,
                                        const Quaternion& bodyRotation) {
    if (b.children.empty()) return;
    const Quaternion toLocal = glm::conjugate(bodyRotation);
    const std::uint32_t bodyStamp = b.rigidbody->GetTransform().WorldStamp();
    bool moved = false, resized = false;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        BodyProxy::Child& child = b.children[i];
        const Collider& collider = *child.collider->collider;
        const std::uint32_t colliderStamp = collider.GetTransform().WorldStamp();
        if (child.current && colliderStamp == child.colliderStamp && bodyStamp == child.bodyStamp &&
            SameBits(collider._center, child.center) && SameBits(collider._size, child.size))
            continue;
        const BoxPlacement& w = WorldOf(*child.collider, colliderStamp);
        const BoxPlacement local{toLocal * (w.center - bodyPosition), glm::normalize(toLocal * w.rotation),
                                 w.halfExtents};
        child.colliderStamp = colliderStamp;
        child.bodyStamp = bodyStamp;
        child.center = collider._center;
        child.size = collider._size;
        child.current = local == local;
        if (local == child.local) continue;
        if (local.halfExtents != child.local.halfExtents) {
            child.collider->box.setImplicitShapeDimensions(ToBullet(local.halfExtents));
            Placed(*child.collider);
            resized = true;
        }
        child.local = local;
        b.compound.updateChildTransform(static_cast<int>(i), ToBullet(local.center, local.rotation), false);
        moved = true;
    }
    if (!moved) return;
    b.boundsStale = true;
    const Rigidbody& rb = *b.rigidbody;
    if (resized && !rb._isKinematic) {
        b.SettleBounds();
        btVector3 inertia;
        b.compound.calculateLocalInertia(rb._mass, inertia);
        b.rigid.setMassProps(rb._mass, inertia);
        b.rigid.updateInertiaTensor();
        ApplyGravity(b);
    }
}

void PhysicsWorld::Impl::CatchUpChildren(BodyProxy& b) {
    // What UpdateChildren worked out at the last step, from what that step left: the colliders' world
    // placements (their last Place, at that step: nothing places a body's box between steps but
    // SyncTransforms, which catches up first) and the body's placement then. The body was kinematic
    // then, so no inertia follows from a resize; the box itself took its size when it was placed.
    if (!b.childrenLag) return;
    b.childrenLag = false;
    const Quaternion toLocal = glm::conjugate(b.lastRotation);
    bool moved = false;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        BodyProxy::Child& child = b.children[i];
        const BoxPlacement& w = child.collider->world;
        const BoxPlacement local{toLocal * (w.center - b.lastPosition), glm::normalize(toLocal * w.rotation),
                                 w.halfExtents};
        child.current = false;  // the stamps of that step are not known: checked again at the next
        if (local == child.local) continue;
        child.local = local;
        b.compound.updateChildTransform(static_cast<int>(i), ToBullet(local.center, local.rotation), false);
        moved = true;
    }
    if (moved) b.boundsStale = true;
}

void PhysicsWorld::Impl::EnableBody(BodyProxy& b) {
    if (b.live || b.rigidbody->IsDestroyed()) return;
    b.live = true;
    ++liveBodies;
    ++bodySetChanges;
    const Transform& t = b.rigidbody->GetTransform();
    b.lastPosition = t.Position();
    b.lastRotation = t.Rotation();
    const btTransform pose = ToBullet(b.lastPosition, b.lastRotation);
    b.rigid.setWorldTransform(pose);
    b.rigid.setInterpolationWorldTransform(pose);
    b.velocityPending = false;
    b.rigid.setLinearVelocity(btVector3(0, 0, 0));
    b.rigid.setAngularVelocity(btVector3(0, 0, 0));
    b.rigid.clearForces();
    RebuildCompound(b);
    ResolveAttachments();
    JoinAll();
}

void PhysicsWorld::Impl::DisableBody(BodyProxy& b) {
    if (!b.live) return;
    UnjoinBody(b);
    b.live = false;
    --liveBodies;
    ++bodySetChanges;
    ApplySettings(b);      // out of the dynamics world
    ResolveAttachments();  // its colliders go to a body further up, or become static
}

int PhysicsWorld::Impl::PrepareBodies(float seconds) {
    // With no dynamic body Bullet does not step: the children wait for a reader (CatchUpChildren).
    const bool anyDynamic = std::any_of(bodies.begin(), bodies.end(), [](const BodyProxy* b) {
        return b->live && !b->rigidbody->_isKinematic;
    });
    int dynamic = 0;
    for (BodyProxy* b : bodies) {
        if (!b->live) continue;
        const Transform& t = b->rigidbody->GetTransform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        if (anyDynamic) {
            b->childrenLag = false;
            UpdateChildren(*b, position, rotation);
        } else if (!b->children.empty()) {
            b->childrenLag = true;
        }
        const btTransform pose = ToBullet(position, rotation);
        if (b->rigidbody->_isKinematic) {
            // The velocity of the move follows on reading (BodyProxy::SettleVelocity).
            b->rigid.setInterpolationWorldTransform(b->rigid.getWorldTransform());
            b->rigid.setWorldTransform(pose);
            b->kinematicSeconds = seconds;
            b->velocityPending = true;
        } else {
            ++dynamic;
            if (position != b->lastPosition || rotation != b->lastRotation) {
                b->rigid.setWorldTransform(pose);
                b->rigid.setInterpolationWorldTransform(pose);
            }
        }
        b->lastPosition = position;
        b->lastRotation = rotation;
    }
    return dynamic;
}

void PhysicsWorld::Impl::WriteBackBodies() {
    for (BodyProxy* b : bodies) {
        if (!b->live) continue;
        b->velocityPending = false;  // the step set the velocity of every body in the world
        if (b->rigidbody->_isKinematic) continue;
        Transform& t = b->rigidbody->GetTransform();
        const btTransform& pose = b->rigid.getWorldTransform();
        t.SetPosition(ToEngine(pose.getOrigin()));
        t.SetRotation(ToEngine(pose.getRotation()));
        // Read back: under a parent the round trip need not be exact, and this is what code sees.
        b->lastPosition = t.Position();
        b->lastRotation = t.Rotation();
    }
}

// Joints -----------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Join(JointProxy& j) {
    if (!j.live || j.constraint) return;
    const CharacterJoint& joint = *j.joint;
    if (joint.IsDestroyed()) return;
    const Rigidbody* own = joint.GetGameObject().GetComponent<Rigidbody>();
    const GameObject* other = joint.connectedBody.Get();
    const Rigidbody* connected = other ? other->GetComponent<Rigidbody>() : nullptr;
    if (!own || !connected || own == connected || !own->_proxy || !connected->_proxy) return;
    BodyProxy& a = *own->_proxy;
    BodyProxy& b = *connected->_proxy;
    if (!a.live || !b.live) return;
    // The joint's frame in the world, its x axis along the bone (Bullet twists about x), expressed in
    // each body's frame as the bodies stand now: their rest.
    const Transform& t = joint.GetTransform();
    Vector3 along = t.TransformDirection(joint.axis);
    along = glm::length(along) > 1e-6f ? glm::normalize(along) : Vector3(1, 0, 0);
    const btTransform frame = ToBullet(t.TransformPoint(joint.anchor), Quaternion(Vector3(1, 0, 0), along));
    const Transform& ta = own->GetTransform();
    const Transform& tb = connected->GetTransform();
    const btTransform inA = ToBullet(ta.Position(), ta.Rotation()).inverse() * frame;
    const btTransform inB = ToBullet(tb.Position(), tb.Rotation()).inverse() * frame;
    j.constraint = std::make_unique<btConeTwistConstraint>(a.rigid, b.rigid, inA, inB);
    const float swing = glm::radians(std::max(joint.swingLimit, 0.0f));
    j.constraint->setLimit(swing, swing, glm::radians(std::max(joint.twistLimit, 0.0f)));
    dynamics.addConstraint(j.constraint.get(), true);  // the two jointed bones never collide
    j.own = &a;
    j.connected = &b;
    ++joinedCount;
}

void PhysicsWorld::Impl::Unjoin(JointProxy& j) {
    if (!j.constraint) return;
    dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.own = j.connected = nullptr;
    --joinedCount;
}

void PhysicsWorld::Impl::JoinAll() {
    if (joinedCount == joints.size()) return;
    for (JointProxy* j : joints)
        Join(*j);
}

void PhysicsWorld::Impl::UnjoinBody(const BodyProxy& b) {
    for (JointProxy* j : joints)
        if (j->own == &b || j->connected == &b) Unjoin(*j);
}

// The step ---------------------------------------------------------------------------------------

void PhysicsWorld::Impl::DropDestroyed() {
    // Destroyed objects read as destroyed from the Destroy call, but leave at the end of the frame.
    for (BodyProxy* b : bodies)
        if (b->live && b->rigidbody->IsDestroyed()) DisableBody(*b);
    for (ColliderProxy* c : colliders)
        if (c->live && c->collider->IsDestroyed()) DisableCollider(*c);
    for (JointProxy* j : joints)
        if (j->live && j->joint->IsDestroyed()) {
            j->live = false;
            Unjoin(*j);
        }
}

void PhysicsWorld::Impl::FindPairs() {
    triggers.calculateOverlappingPairs(&dispatcher);
    found.clear();
    // The broadphase keeps pairs whose boxes' bounds overlap, and forgets stale ones gradually; the
    // exact test decides. Room for every candidate: the vectors grow only with the broadphase's array.
    const btBroadphasePairArray& candidates = triggers.getOverlappingPairCache()->getOverlappingPairArray();
    found.reserve(static_cast<std::size_t>(candidates.capacity()));
    nextAnswers.reserve(static_cast<std::size_t>(candidates.capacity()));
    for (int i = 0; i < candidates.size(); ++i) {
        auto* a = static_cast<ColliderProxy*>(candidates[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<ColliderProxy*>(candidates[i].m_pProxy1->m_clientObject);
        if (!FormsTriggerPair(*a, *b) || LayersIgnored(*a, *b) || !Overlapping(*a, *b)) continue;
        if (a->serial > b->serial) std::swap(a, b);
        found.push_back({a, b, a->serial, b->serial});
    }
    std::sort(found.begin(), found.end());
    std::sort(nextAnswers.begin(), nextAnswers.end());
    answers.swap(nextAnswers);
    nextAnswers.clear();
    answeredAt = placements;
    enters.clear();
    enters.reserve(found.capacity());
    std::size_t j = 0;
    for (const Pair& p : found) {
        while (j < pairs.size() && pairs[j] < p)
            ++j;
        if (j < pairs.size() && pairs[j].SameAs(p)) continue;
        enters.push_back({p.first, p.second, p.first->generation, p.second->generation});
    }
    pairs.swap(found);
}

bool PhysicsWorld::Impl::Overlapping(ColliderProxy& a, ColliderProxy& b) {
    // Most boxes of a level stand still from step to step; their pairs keep their answers.
    const Answer key{a.serial, b.serial, false};
    bool overlap;
    const bool unmoved = a.placedAt <= answeredAt && b.placedAt <= answeredAt;
    if (const auto at = unmoved ? std::lower_bound(answers.begin(), answers.end(), key) : answers.end();
        at != answers.end() && at->firstSerial == a.serial && at->secondSerial == b.serial)
        overlap = at->overlap;
    else if (const Overlap quick = QuickBoxOverlap(OverlapFrame(a), OverlapFrame(b)); quick != Overlap::Unsure)
        overlap = quick == Overlap::Yes;
    else
        overlap = BulletBoxesTouch(a.box, a.pose, b.box, b.pose);  // the poses the quick test leaves
    nextAnswers.push_back({a.serial, b.serial, overlap});
    return overlap;
}

bool PhysicsWorld::Impl::StillCurrent(const Enter& e) const {
    return e.first->live && e.second->live && e.first->generation == e.firstGeneration &&
           e.second->generation == e.secondGeneration && !e.first->collider->IsDestroyed() &&
           !e.second->collider->IsDestroyed();
}

void PhysicsWorld::Impl::NotifyListeners(const Enter& e, GameObject& object, Collider& other) {
    // Components added by a listener join from the next event; none are removed before the frame ends.
    const auto& components = object.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!StillCurrent(e)) return;
        Component* c = components[i].get();
        if (c->IsDestroyed()) continue;
        if (auto* listener = dynamic_cast<ITriggerListener*>(c)) listener->OnTriggerEnter(other);
    }
}

void PhysicsWorld::Impl::Notify(const Enter& e, ColliderProxy& self, ColliderProxy& other) {
    if (!StillCurrent(e)) return;
    GameObject& object = self.collider->GetGameObject();
    NotifyListeners(e, object, *other.collider);
    if (StillCurrent(e) && self.body) {
        GameObject& bodyObject = self.body->rigidbody->GetGameObject();
        if (&bodyObject != &object) NotifyListeners(e, bodyObject, *other.collider);
    }
    if (StillCurrent(e)) self.collider->_onTriggerEnter.OnNext(other.collider);
}

void PhysicsWorld::Impl::Deliver() {
    // Listeners may enable, disable and destroy anything; that changes `pairs` and the broadphase,
    // never `enters`, and no proxy is freed before the end of the frame.
    delivering = true;
    for (std::size_t i = 0; i < enters.size(); ++i) {
        const Enter e = enters[i];
        Notify(e, *e.first, *e.second);
        Notify(e, *e.second, *e.first);
    }
    enters.clear();
    delivering = false;
}

// PhysicsWorld -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    // Before Bullet allocates anything of ours; both ends stay malloc and free, so blocks from
    // before the swap are freed correctly.
    static const bool counting = [] {
        btAlignedAllocSetCustom(CountedAllocate, CountedFree);
        return true;
    }();
    (void)counting;
    _impl = std::make_unique<Impl>(*this);
    _system = Runtime::Current().AddSystem(Runtime::Stage::FixedStep, [this] { Step(Time::FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    // The runtime's globals own the world: it goes when the Runtime does, after its scenes.
    return Globals::Of<PhysicsWorld>();
}

bool PhysicsWorld::Exists() {
    return Globals::Find<PhysicsWorld>() != nullptr;
}

std::uint64_t PhysicsWorld::BulletAllocationCount() {
    return s_bulletAllocations.load(std::memory_order_relaxed);
}

void PhysicsWorld::SetGravity(const Vector3& metresPerSecondSquared) {
    _gravity = metresPerSecondSquared;
    _impl->dynamics.setGravity(ToBullet(_gravity));
    for (BodyProxy* b : _impl->bodies)
        _impl->ApplyGravity(*b);
}

void PhysicsWorld::Step(float seconds) {
    Impl& w = *_impl;
    assert(!w.delivering && "a physics step from inside a trigger callback");
    ++_steps;
    w.DropDestroyed();
    w.ResolveAttachments();
    w.JoinAll();
    w.SyncColliders(false);
    if (w.PrepareBodies(seconds) > 0 && seconds > 0) {
        for (BodyProxy* b : w.bodies)
            b->SettleBounds();
        w.dynamics.stepSimulation(seconds, 0, seconds);  // kinematic velocities: Bullet's, the same
        w.WriteBackBodies();
    }
    w.SyncColliders(true);
    w.RefilterLayers();
    w.FindPairs();
    w.Deliver();
}

void PhysicsWorld::IgnoreLayerTriggers(int layerA, int layerB, bool ignore) {
    Impl& w = *_impl;
    if (!LayerInRange(layerA) || !LayerInRange(layerB)) return;
    const std::uint32_t bitA = 1u << static_cast<unsigned>(layerA), bitB = 1u << static_cast<unsigned>(layerB);
    const std::uint32_t beforeA = w.ignoredLayers[layerA], beforeB = w.ignoredLayers[layerB];
    if (ignore) {
        w.ignoredLayers[layerA] |= bitB;
        w.ignoredLayers[layerB] |= bitA;
    } else {
        w.ignoredLayers[layerA] &= ~bitB;
        w.ignoredLayers[layerB] &= ~bitA;
    }
    if (w.ignoredLayers[layerA] != beforeA || w.ignoredLayers[layerB] != beforeB) w.ignoredLayersChanged = true;
    w.anyLayerIgnored = std::any_of(std::begin(w.ignoredLayers), std::end(w.ignoredLayers),
                                    [](std::uint32_t bits) { return bits != 0; });
}

bool PhysicsWorld::LayerTriggersIgnored(int layerA, int layerB) const {
    return LayersIgnoredIn(_impl->ignoredLayers, layerA, layerB);
}

void PhysicsWorld::SyncTransforms() {
    _impl->CatchUpAllChildren();  // before the colliders' placements move on from the last step
    _impl->DropDestroyed();
    _impl->ResolveAttachments();
    _impl->SyncColliders(false);
    _impl->SyncColliders(true);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, int layerMask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    assert(length > 0 && "a ray needs a direction");
    const float reach = std::min(maxDistance, MaxRayDistance);
    if (!(length > 0) || !(reach >= 0)) return std::nullopt;
    const Vector3 unit = direction / length;

    struct Query final : btBroadphaseRayCallback {
        Vector3 origin, direction;
        float reach;
        int mask;
        bool withTriggers;
        std::optional<RaycastHit> best;
        std::uint64_t bestSerial = 0;

        bool process(const btBroadphaseProxy* proxy) override {
            auto* c = static_cast<ColliderProxy*>(proxy->m_clientObject);
            if (!c->live || c->collider->IsDestroyed() || (c->trigger && !withTriggers)) return true;
            if (!InMask(c->collider->GetGameObject().Layer(), mask)) return true;
            float distance;
            Vector3 normal;
            if (!RayEntersBox(c->placed, origin, direction, distance, normal) || distance > reach)
                return true;
            if (best && (distance > best->distance || (distance == best->distance && c->serial > bestSerial)))
                return true;
            best = RaycastHit{origin + direction * distance, normal, distance, c->collider};
            bestSerial = c->serial;
            return true;
        }
    } query;
    query.origin = origin;
    query.direction = unit;
    query.reach = reach;
    query.mask = layerMask;
    query.withTriggers = triggers == QueryTriggers::Collide;
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * reach);
    for (int i = 0; i < 3; ++i) {
        query.m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unit[i];
        query.m_signs[i] = query.m_rayDirectionInverse[i] < 0;
    }
    query.m_lambda_max = reach;
    _impl->CatchUpBroadphase();
    _impl->triggers.rayTest(from, to, query);
    return query.best;
}

std::size_t PhysicsWorld::ColliderCount() const {
    return _impl->liveColliders;
}
std::size_t PhysicsWorld::BodyCount() const {
    return _impl->liveBodies;
}
std::size_t PhysicsWorld::TriggerPairCount() const {
    return _impl->pairs.size();
}
std::size_t PhysicsWorld::JointCount() const {
    return _impl->joinedCount;
}

// What the components call -----------------------------------------------------------------------

ColliderProxy* PhysicsWorld::AddCollider(Collider& collider) {
    auto* proxy = new ColliderProxy(collider, _impl->nextSerial++);
    _impl->colliders.push_back(proxy);
    return proxy;
}

void PhysicsWorld::EnableCollider(ColliderProxy& proxy) {
    _impl->EnableCollider(proxy);
}
void PhysicsWorld::DisableCollider(ColliderProxy& proxy) {
    _impl->DisableCollider(proxy);
}

void PhysicsWorld::RemoveCollider(ColliderProxy* proxy) {
    if (!proxy) return;
    assert(!_impl->delivering && "colliders are freed at the end of the frame, not during a step");
    _impl->DisableCollider(*proxy);
    std::erase(_impl->colliders, proxy);
    delete proxy;
}

void PhysicsWorld::ColliderRoleChanged(ColliderProxy& proxy) {
    if (proxy.live) _impl->Reclassify(proxy, proxy.body, proxy.collider->_isTrigger);
}

BodyProxy* PhysicsWorld::AddBody(Rigidbody& body) {
    auto* proxy = new BodyProxy(body);
    _impl->bodies.push_back(proxy);
    _impl->ApplySettings(*proxy);
    return proxy;
}

void PhysicsWorld::EnableBody(BodyProxy& proxy) {
    _impl->EnableBody(proxy);
}
void PhysicsWorld::DisableBody(BodyProxy& proxy) {
    _impl->DisableBody(proxy);
}

void PhysicsWorld::RemoveBody(BodyProxy* proxy) {
    if (!proxy) return;
    assert(!_impl->delivering && "bodies are freed at the end of the frame, not during a step");
    _impl->DisableBody(*proxy);
    std::erase(_impl->bodies, proxy);
    delete proxy;
}

void PhysicsWorld::BodySettingsChanged(BodyProxy& proxy) {
    _impl->ApplySettings(proxy);
}

JointProxy* PhysicsWorld::AddJoint(CharacterJoint& joint) {
    auto* proxy = new JointProxy(joint);
    _impl->joints.push_back(proxy);
    return proxy;
}

void PhysicsWorld::EnableJoint(JointProxy& proxy) {
    if (proxy.live || proxy.joint->IsDestroyed()) return;
    proxy.live = true;
    _impl->Join(proxy);
}

void PhysicsWorld::DisableJoint(JointProxy& proxy) {
    proxy.live = false;
    _impl->Unjoin(proxy);
}

void PhysicsWorld::RemoveJoint(JointProxy* proxy) {
    if (!proxy) return;
    _impl->Unjoin(*proxy);
    std::erase(_impl->joints, proxy);
    delete proxy;
}

}  // namespace Engine::Physics
