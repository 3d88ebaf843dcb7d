// PhysicsComponents: the content entries of colliders and bodies.
#include "engine/physics/PhysicsComponents.h"

#include <string>

#include "engine/anim/TransformPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::Physics {

// Ties each content type name to a function that adds the component to the object, then applies
// the fields its reader accepts. Boxes and bodies go through setters, while a joint's fields are
// written directly and wait for the physics world to build the constraint.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register("BoxCollider", [](GameObject& o, const nlohmann::json&, FieldReader& r) {
        auto& box = o.AddComponent<BoxCollider>();
        Vector3 center{0, 0, 0}, size{1, 1, 1};
        bool trigger = false;
        if (r.Read("center", center)) box.SetCenter(center);
        if (r.Read("size", size, false, 0)) box.SetSize(size);
        if (r.Read("isTrigger", trigger)) box.SetTrigger(trigger);
    });
    ComponentRegistry::Register("Rigidbody", [](GameObject& o, const nlohmann::json&, FieldReader& r) {
        auto& body = o.AddComponent<Rigidbody>();
        // Shared by several reads; a value left from an earlier field is never applied, since each
        // setter runs only if its own read succeeds.
        bool flag = false;
        float value = 0;
        if (r.Read("isKinematic", flag)) body.SetKinematic(flag);
        if (r.Read("useGravity", flag)) body.SetUseGravity(flag);
        // The floor stays above zero because Bullet treats a body of zero mass as static.
        if (r.ReadAtLeast("mass", value, 1e-6f)) body.SetMass(value);
        if (r.ReadAtLeast("drag", value, 0)) body.SetDrag(value);
        if (r.ReadAtLeast("angularDrag", value, 0)) body.SetAngularDrag(value);
    });
    // {"type": "CharacterJoint", "connectedBody": "../../Hips", "anchor": [x, y, z], "axis": [x, y, z],
    //  "swingLimit": degrees, "twistLimit": degrees}; listed after the node's Rigidbody.
    ComponentRegistry::Register("CharacterJoint", [](GameObject& o, const nlohmann::json&, FieldReader& r) {
        std::string path;
        // Leaves before AddComponent, so a failed entry adds no joint.
        if (!r.Read("connectedBody", path, true)) return;
        Transform* target = TransformPath::Find(o.GetTransform(), path);
        if (!target) {
            r.FieldProblem("connectedBody", "no object at \"" + path + "\" from this node");
            return;
        }
        // Reports without returning: the joint is still added, but Join makes no constraint until
        // both objects have a Rigidbody.
        if (!o.GetComponent<Rigidbody>()) r.Problem("a joint needs a Rigidbody listed before it on its node");
        auto& joint = o.AddComponent<CharacterJoint>();
        joint.connectedBody = &target->GetGameObject();
        r.Read("anchor", joint.anchor);
        // Join normalises this, so only its direction counts; 2,0,0 acts as 1,0,0.
        r.Read("axis", joint.axis);
        r.ReadAtLeast("swingLimit", joint.swingLimit, 0);
        r.ReadAtLeast("twistLimit", joint.twistLimit, 0);
    });
}

}  // namespace Engine::Physics
