// Tween: a handle to one tween (a value, a move, a scale, a turn, a shake or a delayed call), through
// which it is set up, stopped or finished. Not the tween itself: TweenManager's pool owns it, and a
// handle reads as inactive once its tween has ended, even after the slot serves another tween.
// Start tweens with the functions of Tweens.h. Cheap to copy and to keep; main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace Engine {
class GameObject;
}

namespace Engine::Tweens {

enum class LoopType : std::uint8_t {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // every second loop runs back from the end value to the start value
};

// How a turn to Euler angles goes.
enum class RotateMode : std::uint8_t {
    Shortest,   // the shortest way to the end rotation; a turn to 360 degrees is no turn at all
    Beyond360,  // each angle runs from its start (read in [0, 360)) to the end as given: 0 to 360 is a full
                // turn
};

class Tween {
public:
    // Refers to no tween; reads as inactive and ignores every call.
    Tween() = default;

    // Settings. Calls on an ended tween do nothing. Delay, loops and relative may only be set before
    // the tween is first advanced (the tween phase of the frame it was created in) and before it is
    // put in a sequence; ease, real time, link and OnComplete may change at any time.
    Tween& SetEase(Ease ease);
    // `count` loops in all (1 is a single run), or -1 to loop until killed.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds to wait before starting; the start value is read when the wait is over.
    Tween& SetDelay(float seconds);
    // True: runs on real (unscaled) time; false: on game time, which is the default for everything
    // but delayed calls. Ignored inside a sequence, which runs its tweens on its own clock.
    Tween& SetRealtime(bool realtime = true);
    // The end becomes the start value plus the given end (read when the tween starts).
    Tween& SetRelative(bool relative = true);
    // Ties the tween to an object: once the object is destroyed the tween is killed, not completed,
    // and its target is never touched again. Tweens of a Transform are tied to its object already.
    Tween& SetLink(GameObject& owner);
    // Runs once when the tween reaches its end or is completed; not when it is killed. By then the
    // tween reads as inactive. It may start or kill tweens, this one included.
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is. With complete = true, does what Complete() does instead.
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop, when looping forever), sets the end value and runs
    // OnComplete. A tween inside a sequence cannot be completed on its own.
    void Complete();
    // Running, or waiting for its first frame or its delay; false once ended, killed, or its linked
    // object destroyed.
    bool IsActive() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}

    std::uint32_t _manager = 0;  // which run's manager made it (0: none)
    std::uint32_t _index = 0;    // slot in the pool
    std::uint32_t _generation = 0;
};

}  // namespace Engine::Tweens
