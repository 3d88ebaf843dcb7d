// The pointer event interfaces: a component implements the ones it wants to hear, and the
// EventSystem calls them on the main thread at the start of a frame, right after the input of the
// frame is taken. An event goes to the nearest object, from the one under the pointer up through its
// ancestors, with an active and enabled component that implements the interface.
// Not a queue: PointerEventData is valid during the call only.
#pragma once

#include "engine/math/Math.h"

namespace Engine {

class Canvas;
class GameObject;

struct PointerEventData {
    Vector2 position{0, 0};       // screen pixels, origin bottom left
    Vector2 delta{0, 0};          // pixels moved since the last event of this press
    Vector2 pressPosition{0, 0};  // where the press began, screen pixels
    // The canvas of the object pressed (or under the pointer); nullptr outside any canvas.
    const Canvas* canvas = nullptr;
    // The object hit by the pointer for this event, or nullptr (a release outside every widget).
    GameObject* hit = nullptr;
    bool dragging = false;

    // The position in canvas units (the letterbox of the current screen).
    Vector2 CanvasPosition() const;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& e) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// Goes to the object that heard the pointer go down, wherever the pointer is let go.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& e) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// A click: down and up on the same handler.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& e) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// Begin, move and end of a drag of the object pressed. A drag begins once the pointer has moved
// EventSystem::DragThresholdPixels from where it went down, unless the handler asks to begin at once.
class IDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
    // True: the drag begins as the pointer goes down (a slider follows the finger at once).
    virtual bool BeginsOnPress() const { return false; }

protected:
    ~IDragHandler() = default;
};

}  // namespace Engine
