// Transform: where a game object is, and its place among its parent's children.
// Not a component in its own right: every GameObject has exactly one, owned by it, for its whole life.
// Local values are stored; the world matrix, its inverse and the world rotation are worked out from
// the parent chain when first asked and kept until this transform or one above it moves.
// Children are listed in sibling order; the list holds non-owning pointers kept by the scene graph.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/SceneMemory.h"

namespace Engine {

class GameObject;

class Transform {
public:
    using ChildList = SceneMemory::Vector<Transform*>;

    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }

    // Local placement, relative to the parent.
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Moved();
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = glm::normalize(q);
        Moved();
    }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        _localRotation = Math::Euler(degrees);
        Moved();
    }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Moved();
    }

    // World placement.
    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    const Quaternion& Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    // The world scale, as far as a scale can be told apart from rotations up the chain.
    Vector3 LossyScale() const;

    Matrix4 LocalMatrix() const;
    const Matrix4& LocalToWorldMatrix() const;
    const Matrix4& WorldToLocalMatrix() const;
    // Changes whenever the world matrix is worked out again, which it is after any move of this
    // transform or one above it: the same stamp as before means the world placement (position,
    // rotation, lossy scale) is what it was then. For caches of world placements.
    std::uint32_t WorldStamp() const {
        LocalToWorldMatrix();
        return _worldStamp;
    }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    // Turns the forward axis towards a world point, keeping `up` as nearly up as possible.
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));

    // Hierarchy. Re-parenting keeps the world placement unless worldPositionStays is false, in which
    // case the local values are kept and the world placement follows the new parent. A null parent
    // makes the object a root. Re-parenting under one's own descendant is a programming error.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    const ChildList& Children() const { return _children; }
    // Room for `count` children in all, so that many objects coming under this one at once (a
    // swarm landing on its victim) make one allocation, not one per doubling.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    // The first direct child with this name, or nullptr.
    Transform* Find(std::string_view name) const;

    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class SceneManager;
    void DetachFromParent();
    // Forgets the kept world values of this transform and everything below it. A transform whose
    // values are stale has stale descendants too, so the walk stops at the first one already stale.
    void Moved() {
        if (_stale != AllStale) ForgetWorld();
    }
    void ForgetWorld();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    ChildList _children;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    // Which kept world values are out of date, one bit each, so a walk tells "all stale" in one read.
    static constexpr std::uint8_t WorldStale = 1, RotationStale = 2, InverseStale = 4, AllStale = 7;
    mutable std::uint8_t _stale = AllStale;
    mutable Quaternion _rotation{1, 0, 0, 0};
    mutable Matrix4 _world{1.0f};
    mutable Matrix4 _inverse{1.0f};
    mutable std::uint32_t _worldStamp = 0;
};

}  // namespace Engine
