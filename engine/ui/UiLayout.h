// UiLayout: the placement of UI objects in canvas units, worked out from the root canvas down.
// Not stored anywhere: walkers (the event system, the UI pass) carry a frame from parent to child;
// FrameOf() climbs to the root for a single object. Allocation free. Main thread only.
//
// An object with a RectTransform gets its rect from its anchors, size delta and pivot; one without
// covers its parent's rect. Either way its Transform's local position is its pivot relative to the
// parent's pivot, and its local scale scales it and its children about that pivot.
#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace Engine {

class GameObject;

struct UiFrame {
    Vector2 pivotPosition{0, 0};  // canvas units
    Vector2 scale{1, 1};          // product of the local scales from the canvas down
    Vector2 size{0, 0};           // of the rect before scale
    Vector2 pivot{0.5f, 0.5f};    // fraction of the rect

    // The rect in canvas units, scale applied.
    Rect WorldRect() const;
};

namespace UiLayout {

// The frame of a root canvas (the reference rect, pivot at its centre).
UiFrame RootFrame();
// The frame of `child`, given the frame of its parent.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
// The frame of any object: a root canvas gets RootFrame(); an object outside every canvas is laid
// out as if its topmost ancestor sat in a root canvas.
UiFrame FrameOf(const GameObject& object);
// Whether the object carries a Canvas that is not nested in another canvas.
bool IsRootCanvasObject(const GameObject& object);

}  // namespace UiLayout

}  // namespace Engine
