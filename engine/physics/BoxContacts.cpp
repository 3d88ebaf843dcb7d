/*
 * Tests box against box directly where Bullet would otherwise go through its compound algorithm
 * for a compound holding a single box. The constructor registers a create function for each
 * pairing that involves a compound and keeps the configuration's own function as its fallback.
 * When the dispatcher needs an algorithm for a pair, that function makes a OneBoxAlgorithm if both
 * sides come down to one box, and otherwise passes the pair to the fallback. The algorithm finds
 * the boxes and poses afresh on every run and feeds Bullet's box detector. BulletBoxesTouch asks
 * the same detector for a plain yes or no, outside the dispatcher.
 */
#include "engine/physics/BoxContacts.h"

#include <new>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace Engine::Physics {

namespace {

// The one box of a box or of a compound holding exactly one box, and its pose in the world.
struct OneBox {
    // Borrowed from the collision object, so it is good only while that shape lives.
    const btBoxShape* box = nullptr;
    btTransform pose;
};

bool FindOneBox(const btCollisionObjectWrapper& object, OneBox& out) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        out.box = static_cast<const btBoxShape*>(shape);
        out.pose = object.getWorldTransform();
        return true;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (compound->getNumChildShapes() != 1) return false;
    const btCollisionShape* child = compound->getChildShape(0);
    if (child->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    out.box = static_cast<const btBoxShape*>(child);
    // The child's pose is relative to its compound: unrotated, a body at x = 10 with its box at x
    // = 2 puts the box at x = 12.
    out.pose = object.getWorldTransform() * compound->getChildTransform(0);
    return true;
}

// What Bullet's box-box algorithm does, on the boxes wherever their bodies hold them.
class OneBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    OneBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                    const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(info, body0, body1) {
        // A pair the dispatcher says need not collide gets no manifold, and processCollision then
        // does nothing.
        if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject()))
            _manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    }
    // The manifold came from the dispatcher and goes back to it with the algorithm.
    ~OneBoxAlgorithm() override {
        if (_manifold) m_dispatcher->releaseManifold(_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override {
        if (!_manifold) return;
        OneBox a, b;
        // Looked up at each run, not kept from the constructor, because the child may have moved
        // within its compound or been replaced.
        if (!FindOneBox(*body0, a) || !FindOneBox(*body1, b)) {
            // The pair outlived the shapes it was made for; its body's pairs are cleared before the
            // next step that could use it.
            _manifold->clearManifold();
            return;
        }
        // Must come before the detector runs: the result writes each contact it is given into this
        // manifold.
        result->setPersistentManifold(_manifold);
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_transformA = a.pose;
        input.m_transformB = b.pose;
        btBoxBoxDetector detector(a.box, b.box);
        detector.getClosestPoints(input, *result, dispatchInfo.m_debugDraw);
        // The manifold keeps points from earlier steps; this brings them to the bodies' present
        // poses and drops those that have come apart. Boxes that have separated add no new points,
        // so their old ones go here.
        result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // The fraction of the step's motion that is free of impact: all of it.
        return 1;  // no continuous collision
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold) manifolds.push_back(_manifold);
    }

private:
    btPersistentManifold* _manifold = nullptr;
};

// The dispatcher's pool holds algorithms up to the size of the largest of Bullet's own.
static_assert(sizeof(OneBoxAlgorithm) <= sizeof(btCompoundCollisionAlgorithm));

}  // namespace

// The poses are those of the boxes themselves, not of bodies holding them. One reported contact
// point is enough; its position and depth are ignored.
bool BulletBoxesTouch(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
    struct Touch final : btDiscreteCollisionDetectorInterface::Result {
        bool touching = false;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar) override { touching = true; }
    };
    btBoxBoxDetector detector(&a, &b);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    Touch result;
    detector.getClosestPoints(input, result, nullptr);
    return result.touching;
}

btCollisionAlgorithm* BoxContacts::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                        const btCollisionObjectWrapper* body0,
                                                                        const btCollisionObjectWrapper* body1) {
    OneBox a, b;
    // Decided once, when the pair's algorithm is made: a compound of two boxes goes to the
    // fallback. A compound whose number of children changes later needs its pairs made anew to get
    // the other algorithm.
    if (!FindOneBox(*body0, a) || !FindOneBox(*body1, b))
        return fallback->CreateCollisionAlgorithm(info, body0, body1);
    // Bullet destroys the algorithm and returns its block to the dispatcher, so the memory must
    // come from there and not from plain new.
    void* block = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(OneBoxAlgorithm));
    return new (block) OneBoxAlgorithm(info, body0, body1);
}

BoxContacts::BoxContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration) {
    const auto use = [&](CreateFunc& create, int type0, int type1) {
        create.fallback = configuration.getCollisionAlgorithmCreateFunc(type0, type1);
        // The dispatcher keeps this address, so the BoxContacts must stay in place for as long as
        // the dispatcher looks up algorithms.
        dispatcher.registerCollisionCreateFunc(type0, type1, &create);
    };
    // The table is looked up by ordered types, so box with compound needs its own entry besides
    // compound with box. Two plain boxes keep the algorithm they had.
    use(_compoundBox, COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    use(_boxCompound, BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
    use(_compoundCompound, COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
}

}  // namespace Engine::Physics
