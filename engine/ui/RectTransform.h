// RectTransform: the rectangle of a UI object inside its parent's rectangle: anchors (fractions of
// the parent rect), pivot (fraction of its own rect), size delta and anchored position, all in canvas
// units. Not a second transform: the position lives in the object's Transform (local position = the
// pivot relative to the parent's pivot, x and y), so transform tweens move widgets; the local scale
// (x, y) scales the rect and its children about the pivot. Rotation is not honoured by the UI.
// Owned by its game object; rects are worked out on demand, allocation free. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    const Vector2& AnchorMin() const { return _anchorMin; }
    const Vector2& AnchorMax() const { return _anchorMax; }
    const Vector2& Pivot() const { return _pivot; }
    const Vector2& SizeDelta() const { return _sizeDelta; }
    // The pivot's offset from the anchor reference point (the anchors' rect at the pivot's fraction).
    Vector2 AnchoredPosition() const;

    // Each setter keeps the anchored positions of the children, so a layout may be built in any order.
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);  // the rect moves about the anchored position
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);

    // Shorthands for the usual layouts.
    // Stretched over the whole parent rect, with insets in canvas units (left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchored at one point of the parent (anchorMin = anchorMax = pivot = `anchor`), at a size.
    void SetPoint(const Vector2& anchor, const Vector2& size, const Vector2& anchoredPosition = {0, 0});
    // Sets the width (axis 0) or height (axis 1) of the rect itself, whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The size of the rect before scale, canvas units.
    Vector2 Size() const;
    // The rect in its own space (pivot at the origin), before scale.
    Rect LocalRect() const;
    // The rect in canvas units, scales of this object and its ancestors applied. A rect outside
    // any canvas is laid out in a 1080 x 1920 reference rect.
    Rect WorldRect() const;
    // The rect in screen pixels (origin bottom left) in the letterbox of its canvas.
    Rect ScreenRect() const;
    // The nearest Canvas on this object or above, or nullptr.
    Canvas* GetCanvas() const;
    // The RectTransform of the parent object, or nullptr.
    RectTransform* ParentRect() const;

protected:
    void OnCreate() override;

private:
    void SaveChildAnchors();
    void RestoreChildAnchors();
    static void SaveAnchorsBelow(const GameObject& object);
    static void RestoreAnchorsBelow(const GameObject& object);

    Vector2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    Vector2 _savedAnchored{0, 0};  // scratch of a parent's resize
    bool _isCopy = false;          // a clone keeps the placement it was cloned with
};

}  // namespace Engine
