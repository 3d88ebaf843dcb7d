// PoseBake: a posed model copied into plain parts.
#include "engine/render/PoseBake.h"

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/MeshPart.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// Position, rotation and scale of an affine matrix without shear (a part under uniformly scaled
// parents, as models are built). A mirrored matrix keeps its mirror in the x scale.
void Decompose(const Matrix4& m, Vector3& position, Quaternion& rotation, Vector3& scale) {
    position = Vector3(m[3]);
    Vector3 axes[3] = {Vector3(m[0]), Vector3(m[1]), Vector3(m[2])};
    for (int i = 0; i < 3; ++i)
        scale[i] = glm::length(axes[i]);
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) scale.x = -scale.x;
    glm::mat3 r(1.0f);
    for (int i = 0; i < 3; ++i)
        if (std::abs(scale[i]) > 1e-12f) r[i] = axes[i] / scale[i];
    rotation = glm::normalize(glm::quat_cast(r));
}

}  // namespace

GameObject& BakePose(const GameObject& animated, Transform& parent) {
    GameObject& baked = GameObject::Create(animated.Name() + "_baked", &parent);
    Transform& bakedTransform = baked.GetTransform();
    const Transform& source = animated.GetTransform();
    bakedTransform.SetLocalPosition(source.LocalPosition());
    bakedTransform.SetLocalRotation(source.LocalRotation());
    bakedTransform.SetLocalScale(source.LocalScale());

    // Shared poses kept for the next drawn frame go on the parts now, which are read here.
    std::vector<Animator*> animators;
    animated.GetComponentsInChildren<Animator>(animators, true);
    for (Animator* animator : animators) animator->ApplyPendingPose();
    std::vector<MeshPart*> parts;
    animated.GetComponentsInChildren<MeshPart>(parts);
    const Matrix4 toAnimated = source.WorldToLocalMatrix();
    for (const MeshPart* part : parts) {
        if (!part->IsActiveAndEnabled()) continue;
        GameObject& copy = GameObject::Create(part->GetGameObject().Name(), &bakedTransform);
        Vector3 position, scale;
        Quaternion rotation;
        Decompose(toAnimated * part->GetTransform().LocalToWorldMatrix(), position, rotation, scale);
        Transform& t = copy.GetTransform();
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        t.SetLocalScale(scale);
        auto& frozen = copy.AddComponent<MeshPart>();
        frozen.shape = part->shape;
        frozen.sharedMaterial = part->sharedMaterial;
        frozen.color = part->color;
        frozen.SetPropertyBlock(part->PropertyBlock());
        frozen.castShadows = false;
        frozen.receiveShadows = false;
        frozen.coarserAtLow = true;
    }
    return baked;
}

}  // namespace Engine
