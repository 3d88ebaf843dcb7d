// Transform: world placement from the parent chain, and the sibling list.
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

// Applied to a point, the scale acts first, then the rotation, then the translation: with scale 2,
// no rotation and position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (_stale & WorldStale) {
        // The recursion brings stale ancestors up to date first and stops at the first one whose
        // matrix is still kept.
        _world = _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _stale &= static_cast<std::uint8_t>(~WorldStale);
        ++_worldStamp;
    }
    return _world;
}

const Matrix4& Transform::WorldToLocalMatrix() const {
    if (_stale & InverseStale) {
        _inverse = glm::inverse(LocalToWorldMatrix());
        _stale &= static_cast<std::uint8_t>(~InverseStale);
    }
    return _inverse;
}

void Transform::ForgetWorld() {
    // Any value still kept here may have been used by a child, so the walk goes on unless all
    // three bits were set: with only the world matrix kept, _stale is 6, not 7.
    _stale = AllStale;
    for (Transform* c : _children) c->Moved();
}

Vector3 Transform::Position() const {
    // Needs only the parent's matrix, so this transform's own world matrix can stay stale.
    return _parent ? Vector3(_parent->LocalToWorldMatrix() * Vector4(_localPosition, 1.0f)) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Moved();
}

const Quaternion& Transform::Rotation() const {
    if (_stale & RotationStale) {
        _rotation = _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
        _stale &= static_cast<std::uint8_t>(~RotationStale);
    }
    return _rotation;
}

void Transform::SetRotation(const Quaternion& world) {
    // Solves parent * local = world for local; a parent and a target both turned 90 degrees about
    // Y give the identity.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * world : world);
    Moved();
}

Vector3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    const Vector3 dir = worldTarget - Position();
    // The length is squared, so targets nearer than about 1e-6 units leave the rotation alone;
    // normalizing so short a vector could divide by zero.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // quatLookAtLH turns +Z towards dir, matching Forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent's assert relies on that
    // to reject parenting to itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : _children)
        if (c->_gameObject->Name() == name) return c;
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index is clamped after the removal: moving A in [A, B, C] to index 5 clamps to 2 and
    // gives [B, C, A].
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->_children.size());
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    _parent = nullptr;
    Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    assert(!(parent && parent->IsChildOf(*this)) && "a transform cannot become its own descendant");
    Vector3 worldPos{}, worldScale{};
    Quaternion worldRot{};
    // These must be read before detaching, while the old parent chain still defines them.
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
        // A world scale of 6 under a parent scale of 2 becomes a local 3; on an axis where the
        // parent's scale is zero, the world value is stored unchanged.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        Moved();
    }
    // Comes last, so the owner sees the new parent and the final local values.
    _gameObject->OnParentChanged();
}

}  // namespace Engine
