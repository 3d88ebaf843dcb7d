// PhysicsComponents: the content entries of colliders and bodies.
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::Physics {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register("BoxCollider", [](GameObject& o, const nlohmann::json&, FieldReader& r) {
        auto& box = o.AddComponent<BoxCollider>();
        Vector3 center{0, 0, 0}, size{1, 1, 1};
        bool trigger = false;
        if (r.Read("center", center)) box.SetCenter(center);
        if (r.Read("size", size)) box.SetSize(size);
        if (r.Read("isTrigger", trigger)) box.SetTrigger(trigger);
    });
    ComponentRegistry::Register("Rigidbody", [](GameObject& o, const nlohmann::json&, FieldReader& r) {
        auto& body = o.AddComponent<Rigidbody>();
        bool flag = false;
        float value = 0;
        if (r.Read("isKinematic", flag)) body.SetKinematic(flag);
        if (r.Read("useGravity", flag)) body.SetUseGravity(flag);
        if (r.ReadAtLeast("mass", value, 1e-6f)) body.SetMass(value);
        if (r.ReadAtLeast("drag", value, 0)) body.SetDrag(value);
        if (r.ReadAtLeast("angularDrag", value, 0)) body.SetAngularDrag(value);
    });
}

}  // namespace Engine::Physics
