// Input: the one finger (the left mouse button, or a touch) as the game reads it during a frame.
// Not an event queue: the runner (window, bot or test) reports where the pointer is and whether it
// is held, any time before a frame; the frame then sees a steady state with "began" and "ended"
// edges for that frame. A tap whose press and release both come between two frames is not lost:
// the next frame sees it held (at the press) and the frame after sees it end. Positions are screen
// pixels, origin bottom left, depth 0. One per Runtime.
#pragma once

#include "engine/math/Math.h"

namespace Engine {

class Input {
public:
    static Input& Current();

    // Reported by the runner.
    void SetPointer(bool held, const Vector2& screenPosition) {
        if (held && !_nextHeld && !_held) {
            _tapped = true;
            _tapPosition = screenPosition;
        }
        _nextHeld = held;
        _nextPosition = screenPosition;
    }
    void SetPointerPosition(const Vector2& screenPosition) { _nextPosition = screenPosition; }

    // Read by the game; button 0 is the finger, and the only button there is.
    bool GetMouseButton(int button) const { return button == 0 && _held; }
    bool GetMouseButtonDown(int button) const { return button == 0 && _held && !_wasHeld; }
    bool GetMouseButtonUp(int button) const { return button == 0 && !_held && _wasHeld; }
    Vector3 MousePosition() const { return {_position.x, _position.y, 0}; }

    // Called by the runtime at the start of each frame: what was reported becomes this frame's state.
    void BeginFrame() {
        _wasHeld = _held;
        _held = _nextHeld;
        _position = _nextPosition;
        if (_tapped && !_held) {
            _held = true;  // pressed and released already: hold it for this one frame
            _position = _tapPosition;
        }
        _tapped = false;
    }

private:
    bool _held = false, _wasHeld = false, _nextHeld = false;
    bool _tapped = false;  // a press began since the last frame, from not held
    Vector2 _position{0, 0}, _nextPosition{0, 0}, _tapPosition{0, 0};
};

}  // namespace Engine
