// Graphic: colour and touch tests of drawn widgets.
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

Color Graphic::DrawColor() const {
    // Alphas multiply: a colour of 1, a tint of 0.5 and groups giving 0.5 draw at 0.25. Groups
    // leave red, green and blue alone.
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b,
            color.a * _tint.a * CanvasGroup::AlphaOf(GetGameObject())};
}

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

bool Graphic::HitTest(const Vector2& canvasPoint) const {
    // Tests the rect alone; masks and canvas groups are not consulted.
    return UiLayout::FrameOf(GetGameObject()).WorldRect().Contains(canvasPoint);
}

bool Graphic::IsRaycastable() const {
    // The walk up the tree comes last, after the cheaper tests.
    return raycastTarget && IsActiveAndEnabled() && CanvasGroup::BlocksRaycastsAt(GetGameObject());
}

}  // namespace Engine
