// Sequence: a handle to a timeline of tweens, pauses and callbacks that plays as one, with loops,
// a delay and a link of its own. Not a container of its tweens' lives: TweenManager owns them, and
// a tween put in a sequence is driven by it alone and ends with it. Build it in the frame it is
// created (before the tween phase advances it); once it runs, it takes no new items.
// Start one with Tweens::NewSequence(). Cheap to copy and to keep; main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine::Tweens {

class Sequence {
public:
    // Refers to no sequence; reads as inactive and ignores every call.
    Sequence() = default;

    // Puts `tween` at the end of the timeline. The tween's delay and loops (which must be finite)
    // count as part of its length; a tween that has already run, or is in a sequence, cannot be added.
    Sequence& Append(const Tween& tween);
    // Runs `tween` from where the last appended item (tween, interval or callback) started.
    Sequence& Join(const Tween& tween);
    // A pause of `seconds` at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    // A call at the end of the timeline. It runs each time play passes its place, in either
    // direction (a yoyo loop plays the timeline backwards), and may start or kill tweens or
    // sequences, this one included.
    Sequence& AppendCallback(std::function<void()> callback);

    // As for Tween: loops of the whole timeline, a delay before it starts, its clock, its owner.
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
    Sequence& SetDelay(float seconds);
    Sequence& SetRealtime(bool realtime = true);
    Sequence& SetLink(GameObject& owner);
    Sequence& OnComplete(std::function<void()> callback);

    // Stops the sequence and its tweens where they are; with complete = true, Complete() instead.
    void Kill(bool complete = false);
    // Plays the rest of the timeline at once (to the end of the current loop when looping forever):
    // every callback still ahead runs and every tween ends at its end value; then OnComplete.
    void Complete();
    bool IsActive() const;
    // Seconds of one loop of the timeline, as built so far.
    float Duration() const;

    friend bool operator==(const Sequence&, const Sequence&) = default;

private:
    friend class TweenManager;
    Sequence(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}

    std::uint32_t _manager = 0;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace Engine::Tweens
