// Input: the one finger (the left mouse button, or a touch) as the game reads it during a frame.
// Not an event queue: the runner (window, bot or test) reports where the pointer is and whether it
// is held, any time before a frame; the frame then sees a steady state with "began" and "ended"
// edges for that frame. A tap whose press and release both come between two frames is not lost:
// the next frame sees it held (at the press) and the frame after sees it end. Positions are screen
// pixels, origin bottom left, depth 0. Beside the finger, the keyboard and a game controller give
// a few commands (pause, back, submit, the next button) as presses seen for one frame each, and a
// steering axis from -1 (left) to 1 (right) held as reported. One per Runtime.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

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

    // The commands of the keyboard and the controller.
    enum class Command : std::uint8_t {
        Pause,      // Esc, the controller's Start
        Back,       // the controller's B (Esc too while a dialog is up: the game decides)
        Submit,     // Space, Enter, the controller's A
        FocusNext,  // Tab
        FocusPrevious,  // Shift+Tab
    };  // CommandKinds below counts them
    // Reported by the runner: the command was pressed since the last frame.
    void Press(Command command) {
        std::uint8_t& n = _nextCommands[Index(command)];
        if (n < UINT8_MAX) ++n;
    }
    // Reported by the runner: the steering axis held now, clamped to [-1, 1].
    void SetSteer(float axis) { _nextSteer = std::isfinite(axis) ? std::clamp(axis, -1.0f, 1.0f) : 0.0f; }

    // The steering axis from the keys held (left, right) and a stick's x (-1 to 1): the keys at
    // full tilt when one side is held (both cancel), else the stick beyond its dead zone,
    // scaled so that the axis grows from 0 at its edge.
    static constexpr float StickDeadZone = 0.25f;
    static float SteerAxis(bool left, bool right, float stick) {
        if (left != right) return left ? -1.0f : 1.0f;
        if (!std::isfinite(stick)) return 0;
        const float magnitude = std::min(std::abs(stick), 1.0f);
        if (magnitude <= StickDeadZone) return 0;
        return std::copysign((magnitude - StickDeadZone) / (1 - StickDeadZone), stick);
    }

    // Read by the game: pressed since the previous frame (seen in one frame only).
    bool GetCommandDown(Command command) const { return _commands[Index(command)] != 0; }
    // How many times (Tab pressed quicker than the frames come).
    int CommandCount(Command command) const { return _commands[Index(command)]; }
    // Any command at all this frame.
    bool AnyCommandDown() const {
        for (std::uint8_t n : _commands)
            if (n) return true;
        return false;
    }
    float Steer() const { return _steer; }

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
        _commands = std::exchange(_nextCommands, {});
        _steer = _nextSteer;
    }

private:
    static constexpr std::size_t CommandKinds = 5;
    static std::size_t Index(Command c) { return static_cast<std::size_t>(c); }

    std::array<std::uint8_t, CommandKinds> _commands{}, _nextCommands{};
    float _steer = 0, _nextSteer = 0;
    bool _held = false, _wasHeld = false, _nextHeld = false;
    bool _tapped = false;  // a press began since the last frame, from not held
    Vector2 _position{0, 0}, _nextPosition{0, 0}, _tapPosition{0, 0};
};

}  // namespace Engine
