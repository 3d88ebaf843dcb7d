// TransformExtensions: the conveniences and the lazy depth-first search.
#include "core/TransformExtensions.h"

#include "engine/scene/GameObject.h"

using Engine::Transform;
using Engine::Vector3;

// Setters for one coordinate read the current vector, replace one part and write all three back
// through the full setter, so the other two keep the values just read. The destroy and copy
// helpers act directly on the transforms they are given. The name search is split in two:
// FindRecursively only compiles the pattern into a Matches, and the walk happens in Advance, one
// match per call, as the iterator is moved.
void TransformExtensions::SetPosition(Transform& t, float x, float y, float z) { t.SetPosition({x, y, z}); }
void TransformExtensions::SetPositionX(Transform& t, float x) {
    const Vector3 p = t.Position();
    SetPosition(t, x, p.y, p.z);
}
void TransformExtensions::SetPositionY(Transform& t, float y) {
    const Vector3 p = t.Position();
    SetPosition(t, p.x, y, p.z);
}
void TransformExtensions::SetPositionZ(Transform& t, float z) {
    const Vector3 p = t.Position();
    SetPosition(t, p.x, p.y, z);
}

void TransformExtensions::SetLocalPosition(Transform& t, float x, float y, float z) { t.SetLocalPosition({x, y, z}); }
void TransformExtensions::SetLocalPositionX(Transform& t, float x) {
    const Vector3 p = t.LocalPosition();
    SetLocalPosition(t, x, p.y, p.z);
}
void TransformExtensions::SetLocalPositionY(Transform& t, float y) {
    const Vector3 p = t.LocalPosition();
    SetLocalPosition(t, p.x, y, p.z);
}
void TransformExtensions::SetLocalPositionZ(Transform& t, float z) {
    const Vector3 p = t.LocalPosition();
    SetLocalPosition(t, p.x, p.y, z);
}

void TransformExtensions::SetLocalScale(Transform& t, float x, float y, float z) { t.SetLocalScale({x, y, z}); }
void TransformExtensions::SetLocalScale(Transform& t, float s) { SetLocalScale(t, s, s, s); }
void TransformExtensions::SetLocalScaleX(Transform& t, float x) {
    const Vector3 s = t.LocalScale();
    SetLocalScale(t, x, s.y, s.z);
}
void TransformExtensions::SetLocalScaleY(Transform& t, float y) {
    const Vector3 s = t.LocalScale();
    SetLocalScale(t, s.x, y, s.z);
}
void TransformExtensions::SetLocalScaleZ(Transform& t, float z) {
    const Vector3 s = t.LocalScale();
    SetLocalScale(t, s.x, s.y, z);
}

void TransformExtensions::SetLocalRotation(Transform& t, float x, float y, float z) {
    t.SetLocalEulerAngles({x, y, z});
}
void TransformExtensions::SetLocalRotationX(Transform& t, float x) {
    const Vector3 e = t.LocalEulerAngles();
    SetLocalRotation(t, x, e.y, e.z);
}
void TransformExtensions::SetLocalRotationY(Transform& t, float y) {
    const Vector3 e = t.LocalEulerAngles();
    SetLocalRotation(t, e.x, y, e.z);
}
void TransformExtensions::SetLocalRotationZ(Transform& t, float z) {
    const Vector3 e = t.LocalEulerAngles();
    SetLocalRotation(t, e.x, e.y, z);
}

void TransformExtensions::DestroyAllChildren(Transform& t) {
    // Destruction waits for the end of the frame, so the child list does not shrink under this
    // loop.
    for (Transform* child : t.Children()) Engine::Destroy(child->GetGameObject());
}

void TransformExtensions::DestroyAllSiblings(Transform& t) {
    Transform* parent = t.Parent();
    if (!parent) return;
    for (Transform* sibling : parent->Children())
        if (sibling != &t) Engine::Destroy(sibling->GetGameObject());
}

void TransformExtensions::ResetTransform(Transform& t) {
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(Engine::Math::Identity());
    t.SetLocalScale({1, 1, 1});
}

void TransformExtensions::WorldCopy(Transform& t, const Transform& src) {
    t.SetPosition(src.Position());
    t.SetRotation(src.Rotation());
    // The scale is copied locally, so world sizes can differ: with scale 1 copied from an
    // unparented src, t under a parent of scale 2 appears twice as large.
    t.SetLocalScale(src.LocalScale());
}

void TransformExtensions::LocalCopy(Transform& t, const Transform& src) {
    t.SetLocalPosition(src.LocalPosition());
    t.SetLocalRotation(src.LocalRotation());
    t.SetLocalScale(src.LocalScale());
}

// A malformed pattern throws std::regex_error here, before any walk. The result owns the compiled
// pattern and its iterators point to it, so it must outlive them.
TransformExtensions::Matches TransformExtensions::FindRecursively(Transform& t, const std::string& regexPattern) {
    return Matches(t, std::regex(regexPattern));
}

// The search keeps its own stack, so that it can stop after any match and go on from there.
TransformExtensions::Matches::Iterator::Iterator(Transform* root, const std::regex* pattern) : _pattern(pattern) {
    // The root is only a starting point: its children are tested, its own name is not.
    _stack.emplace_back(root, 0);
    Advance();
}

void TransformExtensions::Matches::Iterator::Advance() {
    // A null current equals the default-built end iterator, so running out of nodes ends the loop.
    _current = nullptr;
    while (!_stack.empty()) {
        // These are references into the stack, so the index must be advanced before the push
        // below, which may reallocate it.
        auto& [node, next] = _stack.back();
        if (next >= node->ChildCount()) {
            _stack.pop_back();
            continue;
        }
        // The index moves on before any return, so the next call resumes at the following sibling.
        // With children A (holding B) and C and the pattern "B|C", the first call enters A and
        // stops at B; the second finishes A and stops at C.
        Transform* child = &node->GetChild(next++);
        if (std::regex_search(child->GetGameObject().Name(), *_pattern)) {
            _current = child;
            return;
        }
        // Only a child that did not match gets here, so nothing below a match is searched.
        _stack.emplace_back(child, 0);
    }
}

std::vector<Transform*> TransformExtensions::Matches::ToVector() const {
    std::vector<Transform*> all;
    for (Transform* t : *this) all.push_back(t);
    return all;
}
