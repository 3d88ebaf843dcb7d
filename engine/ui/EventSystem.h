// EventSystem: turns the finger (Engine::Input) into UI pointer events. Runs once per frame, right
// after the frame's input is taken and before the fixed steps: raycasts the root canvases top-most
// first (sort order, then the last drawn graphic of the tree) against graphics that catch touches,
// and calls the handler interfaces of PointerEvents.h on the nearest handler up from the hit.
// Not a queue and not multi-touch: one finger, one press at a time. One per Runtime, reached through
// Current(); a frame allocates nothing. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Component;
class Graphic;
class Input;
class UiRegistry;

class EventSystem {
public:
    // Pixels the finger must move from where it went down before a drag begins.
    static constexpr float DragThresholdPixels = 10;

    static EventSystem& Current();

    // One frame of pointer events; the Runtime calls it.
    void Process(const Input& input, UiRegistry& registry);

    // Whether the pointer is over a graphic that catches touches now (at the position the frame
    // reads), whether or not anything handles it.
    bool IsPointerOverUi();
    // The top-most graphic that catches touches at a screen position, or nullptr.
    Graphic* Raycast(const Vector2& screenPixels, UiRegistry& registry) const;
    // The object pressed now and still alive, or nullptr.
    GameObject* PressedObject() const;

private:
    struct Target {
        Handle<Component> component;
        void* handler = nullptr;  // the interface, of the type the slot is for
        void Reset() { component = nullptr, handler = nullptr; }
        bool Alive() const { return handler && component.Get(); }
    };

    void Press(const Input& input, UiRegistry& registry);
    void Release(const Input& input, UiRegistry& registry);
    void Move(const Input& input);
    // Tells the drag handler the drag has begun. A drag taken by a handler other than the press's
    // click handler (a scroll view under a button) ends the press for the others: the button hears
    // the finger go up now and does not click at the release.
    void BeginDrag(IDragHandler& handler);

    PointerEventData _data;
    Handle<GameObject> _pressed;
    Target _down, _up, _click, _drag;
    Vector2 _lastPosition{0, 0};
    bool _held = false;
    // IsPointerOverUi caches its answer for one frame.
    long long _overUiFrame = -1;
    bool _overUi = false;
    long long _frame = 0;
};

}  // namespace Engine
