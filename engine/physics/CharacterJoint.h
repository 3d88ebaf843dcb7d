// CharacterJoint: a ball joint with limits between this object's Rigidbody and the Rigidbody on
// another object: the joints of a rag doll (neck, shoulders, waist, hips), so that the bones fall as
// one jointed figure. Bullet's cone-twist constraint behind it; the two jointed bodies do not collide
// with each other. The joint takes the placement of the two bodies when it joins the world as its rest:
// the limits are measured from there. Not a body: it needs a Rigidbody on its own object and one on
// `connectedBody`; until both are live it holds nothing. A component, owned by its GameObject; in the
// physics world while active and enabled. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine::Physics {

struct JointProxy;

class CharacterJoint final : public Component {
public:
    // Settings, read when the joint joins the world (enabling, or its bodies becoming live).
    Handle<GameObject> connectedBody;  // the object whose Rigidbody this one hangs from
    Vector3 anchor{0, 0, 0};           // the pivot, in this object's local space (metres)
    Vector3 axis{0, -1, 0};            // the twist axis in this object's local space (along the bone)
    float swingLimit = 45;             // degrees the bone may swing away from its rest direction
    float twistLimit = 20;             // degrees it may turn about its own axis, either way

    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint& other);  // same settings, not yet joined

    // Whether the joint holds its two bodies together now.
    bool IsJoined() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class PhysicsWorld;
    JointProxy* _proxy = nullptr;  // the world's record, from OnCreate to OnDestroy
};

}  // namespace Engine::Physics
