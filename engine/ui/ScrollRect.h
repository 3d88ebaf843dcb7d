// ScrollRect: a viewport over a larger content rect that the finger drags, with inertia after the
// release (the velocity decays by `decelerationRate` each second) and the content kept inside the
// viewport's edges (a content smaller than the viewport stays at its left and bottom edges). The
// content is a child rect of the viewport, moved through its anchored position; the viewport is the
// scroll view's own rect unless another is set, and clips its children when it carries a RectMask.
// A press stops any movement. Velocities are canvas units per second of real time.
// Owned by its game object. Main thread only.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetRef.h"

namespace Engine {

class ScrollRect : public Component, public IPointerDownHandler, public IDragHandler {
public:
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the velocity kept after one second

    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Content() const { return _content.Get(); }
    // Empty: the scroll view's own rect.
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    RectTransform* Viewport() const;

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(const Vector2& v) { _velocity = v; }
    void StopMovement() { _velocity = {0, 0}; }
    bool Dragging() const { return _dragging; }

    // The pointer's step of the drag's last event, screen pixels: that of `end` (the release) when it
    // moved, else that of the last drag event when it came in the frame before (a finger lifted
    // without moving in its last frame).
    Vector2 LastPointerStep(const PointerEventData& end) const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // Sets the content's anchored position, moved only along the enabled axes and kept inside the
    // viewport; the axes that were held back lose their velocity.
    void MoveContentTo(Vector2 anchored);
    // Canvas units per unit of the content's anchored position (the scales above it), never 0.
    Vector2 ContentScale() const;

    WidgetRef<RectTransform> _content, _viewport;
    Vector2 _velocity{0, 0};
    Vector2 _dragStartContent{0, 0}, _dragStartPointer{0, 0};
    Vector2 _previousContent{0, 0};
    Vector2 _lastStep{0, 0};
    int _lastStepAge = 2;  // frames since the last drag event
    bool _dragging = false;
};

}  // namespace Engine
