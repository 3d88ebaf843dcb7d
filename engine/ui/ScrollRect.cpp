// ScrollRect: dragging, inertia and the viewport's edges.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

// Lets a finger drag a content rect under a viewport and keeps it gliding after release. Drag
// events place the content relative to the start points that OnBeginDrag stores, while LateUpdate
// measures the resulting speed during the drag and plays it back afterwards. Both paths go through
// MoveContentTo, which applies the axis switches and the edges and stops the velocity of an axis
// it had to correct.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

Vector2 ScrollRect::LastPointerStep(const PointerEventData& end) const {
    if (end.delta != Vector2{0, 0}) return end.delta;
    // OnDrag sets the age to 0 and each LateUpdate raises it, up to 2. One LateUpdate after the
    // last drag event the age is 1 and the step still counts; after two it reads as zero.
    return _lastStepAge <= 1 ? _lastStep : Vector2{0, 0};
}

void ScrollRect::OnPointerDown(const PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    const RectTransform* content = Content();
    if (!content) return;
    StopMovement();
    _dragging = true;
    _dragStartContent = _previousContent = content->AnchoredPosition();
    _dragStartPointer = e.CanvasPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    _lastStep = e.delta;
    _lastStepAge = 0;
    if (!_dragging || !Content()) return;
    // Measured from the start of the drag, not summed step by step, so content held at an edge
    // waits until the finger returns to where it ran past. At a content scale of 2, a finger 100
    // canvas units away moves the anchored position by 50.
    MoveContentTo(_dragStartContent + (e.CanvasPosition() - _dragStartPointer) / ContentScale());
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    if (_lastStepAge < 2) ++_lastStepAge;
    RectTransform* content = Content();
    const float dt = Time::UnscaledDeltaTime();
    if (!content || dt <= 0) return;
    const Vector2 position = content->AnchoredPosition();
    if (_dragging) {
        // The velocity follows the finger, smoothed over a few frames, for the inertia after release.
        const Vector2 now = inertia ? (position - _previousContent) / dt : Vector2{0, 0};
        _velocity += (now - _velocity) * std::min(1.0f, dt * 10);
        _previousContent = position;
        return;
    }
    if (_velocity == Vector2{0, 0}) return;
    if (!inertia) {
        StopMovement();
        return;
    }
    MoveContentTo(position + _velocity * dt);
    // Raising the rate to dt makes the decay independent of the frame rate: 0.135 over half a
    // second keeps about 0.37 of the velocity.
    _velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) return;
    const Vector2 current = content->AnchoredPosition();
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    if (!std::isfinite(anchored.x) || !std::isfinite(anchored.y)) return;
    // Where the content's edges would be, canvas units, against the viewport's.
    const Vector2 scale = ContentScale();
    const Rect c = content->WorldRect();
    const Rect v = viewport->WorldRect();
    const Vector2 shift = (anchored - current) * scale;
    for (int axis = 0; axis < 2; ++axis) {
        // For a viewport from 0 to 100, content that would span 20 to 320 gets a fix of -20, and
        // content that would span -250 to 50 gets +50.
        const float lo = c.Min()[axis] + shift[axis], hi = c.Max()[axis] + shift[axis];
        float fix = 0;
        if (hi - lo <= v.Size()[axis] || lo > v.Min()[axis])
            fix = v.Min()[axis] - lo;  // too small or past the start: back to the start edge
        else if (hi < v.Max()[axis])
            fix = v.Max()[axis] - hi;
        if (fix != 0) {
            anchored[axis] += fix / scale[axis];
            _velocity[axis] = 0;
        }
    }
    content->SetAnchoredPosition(anchored);
}

Vector2 ScrollRect::ContentScale() const {
    Vector2 scale{1, 1};
    const RectTransform* content = Content();
    if (!content) return scale;
    const Vector2 size = content->Size();
    const Rect world = content->WorldRect();
    // An axis with an empty rect keeps 1, because callers divide by this scale.
    for (int axis = 0; axis < 2; ++axis)
        if (size[axis] > 0 && world.Size()[axis] > 0) scale[axis] = world.Size()[axis] / size[axis];
    return scale;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    _content.Remap(map);
    _viewport.Remap(map);
}

}  // namespace Engine
