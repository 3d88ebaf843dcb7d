// Graphic: what every drawn widget shares: a colour, and whether it catches touches
// (`raycastTarget`; a disabled graphic is neither drawn nor hit). Not a renderer: the UI pass reads
// graphics; headless nothing draws them.
// Owned by its game object; its rect is the object's RectTransform. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RectTransform;

class Graphic : public Component {
public:
    // RGBA as seen on the screen (a designer's colour, not linear light like a material's);
    // multiplied by the tint and the canvas groups above.
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Set by a button or slider that uses this graphic as its target (pressed, disabled looks).
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    // The colour drawn: color times tint, alpha times the canvas groups above.
    Color DrawColor() const;

    RectTransform* GetRectTransform() const;
    // Whether a point in canvas units falls on this graphic's rect (the whole rect: a partly filled
    // image still catches touches over its empty part).
    bool HitTest(const Vector2& canvasPoint) const;
    // Whether the pointer may hit it now: active, enabled, raycastTarget, canvas groups allowing.
    bool IsRaycastable() const;

private:
    Color _tint{1, 1, 1, 1};
};

}  // namespace Engine
