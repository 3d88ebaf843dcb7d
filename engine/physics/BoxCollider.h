// BoxCollider: a box, centred and sized in its object's local space; the box follows the object's
// world placement and lossy scale. Not a body by itself (see Collider). Owned by its GameObject.
#pragma once

#include "engine/physics/Collider.h"

namespace Engine::Physics {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;

    // Local metres, before the object's scale. A change is seen at the next fixed step.
    const Vector3& Center() const { return LocalCenter(); }
    void SetCenter(const Vector3& center) { SetLocalCenter(center); }
    const Vector3& Size() const { return LocalSize(); }
    void SetSize(const Vector3& size) { SetLocalSize(size); }
};

}  // namespace Engine::Physics
