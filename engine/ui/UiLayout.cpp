// UiLayout: frames of UI objects from the canvas down.
#include "engine/ui/UiLayout.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Places UI objects in canvas units by handing a frame from parent to child. FrameOf climbs the
// Transform parents to a root canvas or the topmost object, and ChildFrame then combines offsets
// and scales on the way back down. WorldRect uses absolute scales, so a negative scale still gives
// a positive size.
Rect UiFrame::WorldRect() const {
    const Vector2 scaled{size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
    const Vector2 min = pivotPosition - pivot * scaled;
    return {min.x, min.y, scaled.x, scaled.y};
}

namespace UiLayout {

UiFrame RootFrame() {
    UiFrame f;
    f.size = Canvas::ReferenceResolution();
    f.pivotPosition = f.size * 0.5f;
    return f;
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
    const Transform& t = child.GetTransform();
    const Vector2 local{t.LocalPosition().x, t.LocalPosition().y};
    UiFrame f;
    f.pivotPosition = parent.pivotPosition + parent.scale * local;
    f.scale = parent.scale * Vector2(t.LocalScale().x, t.LocalScale().y);
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        // With anchors 0.25 and 0.75, a parent 400 wide and a size delta of -50, the width is 150;
        // a delta below -200 stops at 0.
        f.size = glm::max((rt->AnchorMax() - rt->AnchorMin()) * parent.size + rt->SizeDelta(), Vector2(0, 0));
        f.pivot = rt->Pivot();
    } else {
        f.size = parent.size;
        f.pivot = parent.pivot;
    }
    return f;
}

bool IsRootCanvasObject(const GameObject& object) {
    const Canvas* c = Canvas::On(object);
    return c && c->IsRootCanvas();
}

UiFrame FrameOf(const GameObject& object) {
    if (IsRootCanvasObject(object)) return RootFrame();
    const Transform* parent = object.GetTransform().Parent();
    return ChildFrame(parent ? FrameOf(parent->GetGameObject()) : RootFrame(), object);
}

}  // namespace UiLayout

}  // namespace Engine
