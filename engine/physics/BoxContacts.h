// BoxContacts: contacts between bodies whose only solid collider is one box, without Bullet's
// compound algorithms. A body's shape is a compound of its boxes, placed relative to the body's own
// origin; for the usual body (one box, often off its origin: a bone's box hangs below its joint) that
// compound is only an offset, but Bullet's compound algorithms allocate arrays and pair caches each
// time two such bodies, or such a body and a static box, begin to touch. These pairs go straight to
// Bullet's box-box test on the boxes' world poses, one persistent manifold a pair; a pair with a
// compound of more or fewer boxes goes to the configuration's own algorithm.
// A pair's algorithm is chosen when the pair is first dispatched: whoever changes what a compound
// holds clears the pairs of its body (Bullet's compound algorithm drops its contacts then too).
// Not public: only engine/physics/*.cpp see Bullet.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btBoxShape;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btTransform;

namespace Engine::Physics {

// Whether Bullet's box-box test finds at least one contact point between the two boxes.
bool BulletBoxesTouch(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB);

class BoxContacts {
public:
    // Registers on the dispatcher; lives as long as it.
    BoxContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    BoxContacts(const BoxContacts&) = delete;
    BoxContacts& operator=(const BoxContacts&) = delete;

private:
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* fallback = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };
    CreateFunc _compoundBox, _boxCompound, _compoundCompound;
};

}  // namespace Engine::Physics
