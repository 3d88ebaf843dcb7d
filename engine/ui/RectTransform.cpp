// RectTransform: anchors and sizes over the object's Transform.
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

namespace {

// The frame of the rect this object is laid out in.
UiFrame ParentFrame(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? UiLayout::FrameOf(parent->GetGameObject()) : UiLayout::RootFrame();
}

// Where anchors and pivot put the rect's zero anchored position, in the parent's frame.
Vector2 AnchorReference(const UiFrame& parent, const Vector2& anchorMin, const Vector2& anchorMax,
                        const Vector2& pivot) {
    return (anchorMin + (anchorMax - anchorMin) * pivot - parent.pivot) * parent.size;
}

void PlaceLocal(Transform& t, const Vector2& local) { t.SetLocalPosition({local.x, local.y, t.LocalPosition().z}); }

}  // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta),
      _isCopy(true) {}

void RectTransform::OnCreate() {
    if (!_isCopy) SetAnchoredPosition({0, 0});
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& p = GetTransform().LocalPosition();
    return Vector2(p.x, p.y) - AnchorReference(ParentFrame(GetGameObject()), _anchorMin, _anchorMax, _pivot);
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    PlaceLocal(GetTransform(), AnchorReference(ParentFrame(GetGameObject()), _anchorMin, _anchorMax, _pivot) + v);
}

// Children keep their anchored positions through a change of this rect: each one's is read with
// the old layout (the whole subtree first), then written back with the new one, parents first.
// Objects without a RectTransform cover their parent, so the walk goes through them.
void RectTransform::SaveAnchorsBelow(const GameObject& object) {
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (auto* rt = o.GetComponent<RectTransform>()) rt->_savedAnchored = rt->AnchoredPosition();
        SaveAnchorsBelow(o);
    }
}

void RectTransform::RestoreAnchorsBelow(const GameObject& object) {
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (auto* rt = o.GetComponent<RectTransform>()) rt->SetAnchoredPosition(rt->_savedAnchored);
        RestoreAnchorsBelow(o);
    }
}

void RectTransform::SaveChildAnchors() { SaveAnchorsBelow(GetGameObject()); }
void RectTransform::RestoreChildAnchors() { RestoreAnchorsBelow(GetGameObject()); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    // The anchored position is kept: the parent's frame, looked up once, serves before and after
    // (a slider's fill moves its anchors every frame).
    const UiFrame parent = ParentFrame(GetGameObject());
    const Vector3& p = GetTransform().LocalPosition();
    const Vector2 keep = Vector2(p.x, p.y) - AnchorReference(parent, _anchorMin, _anchorMax, _pivot);
    SaveChildAnchors();
    _anchorMin = min;
    _anchorMax = max;
    PlaceLocal(GetTransform(), AnchorReference(parent, _anchorMin, _anchorMax, _pivot) + keep);
    RestoreChildAnchors();
}

void RectTransform::SetAnchorMin(const Vector2& v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(const Vector2& v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetPivot(const Vector2& v) {
    const Vector2 keep = AnchoredPosition();
    SaveChildAnchors();
    _pivot = v;
    SetAnchoredPosition(keep);
    RestoreChildAnchors();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    SaveChildAnchors();
    _sizeDelta = v;
    RestoreChildAnchors();
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    SaveChildAnchors();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition(Vector2(left, bottom) + _sizeDelta * _pivot);
    RestoreChildAnchors();
}

void RectTransform::SetPoint(const Vector2& anchor, const Vector2& size, const Vector2& anchoredPosition) {
    SaveChildAnchors();
    _anchorMin = _anchorMax = _pivot = anchor;
    _sizeDelta = size;
    SetAnchoredPosition(anchoredPosition);
    RestoreChildAnchors();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const UiFrame parent = ParentFrame(GetGameObject());
    Vector2 delta = _sizeDelta;
    delta[axis] = size - (_anchorMax[axis] - _anchorMin[axis]) * parent.size[axis];
    SetSizeDelta(delta);
}

Vector2 RectTransform::Size() const { return UiLayout::FrameOf(GetGameObject()).size; }

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const { return UiLayout::FrameOf(GetGameObject()).WorldRect(); }

Rect RectTransform::ScreenRect() const { return Canvas::CurrentLetterbox().ToScreen(WorldRect()); }

Canvas* RectTransform::GetCanvas() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace Engine
