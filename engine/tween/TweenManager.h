// TweenManager: the pools of tweens and sequences of one run, and their advance once per frame
// (phase 6, after the coroutine tasks and before late update).
// Not the game's way in: game code starts tweens with the functions of Tweens.h and steers them
// through Tween and Sequence handles. Owned by Runtime, one per run, reached through Current();
// main thread only.
//
// Rules the game relies on:
// - A tween created during a frame before the tween phase is first advanced in that frame's tween
//   phase, by the whole frame's time; one created during or after the phase, in the next frame.
// - Start values are read when a tween starts (after its delay); the last value set is exactly the
//   end value (or the start value, for a yoyo that ends going back). A killed tween sets nothing more.
// - A tween whose linked object is destroyed is killed, without completing, in the first tween phase
//   after the Destroy call (the same frame's, when destroyed before it), and reads as inactive at once.
// - Callbacks may create and kill tweens and sequences, the running one included. A slot freed while
//   the manager is advancing is handed out again only after the advance, and every slot carries a
//   generation, so an old handle never reaches a new tween.
// - Advancing allocates nothing. Creating allocates only when the pool is full (it grows, with one
//   log line), for sequence items beyond the first few, and for callbacks too large to store inline.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SlotPool.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Random;
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::Tweens {

class TweenManager {
public:
    static constexpr int DefaultTweenCapacity = 64;
    static constexpr int DefaultSequenceCapacity = 16;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running Runtime.
    static TweenManager& Current();

    // Makes room for at least this many tweens and sequences at once, up front (never shrinks).
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return _tweens.Capacity(); }
    int SequenceCapacity() const { return _sequences.Capacity(); }
    // Tweens (those inside sequences included) and sequences not yet ended.
    int TweenCount() const { return _liveTweens; }
    int SequenceCount() const { return _liveSequences; }

    // Advances every tween and sequence by its clock: game time or real time, in seconds.
    void Update(float scaledDeltaSeconds, float unscaledDeltaSeconds);

    // Kills (or completes) every tween and sequence linked to `owner`, or tweening its transform,
    // that is not inside a sequence. Returns how many.
    int Kill(const GameObject& owner, bool complete = false);

    // What Tweens.h calls; see there.
    Tween CreateValue(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
                      const Vector4& end, float seconds);
    Tween CreateMove(Transform& target, const Vector3& end, float seconds, bool local);
    Tween CreateLocalScale(Transform& target, const Vector3& end, float seconds);
    Tween CreateLocalRotate(Transform& target, const Vector3& endDegrees, float seconds, RotateMode mode);
    // `source`, when given, draws the shake's directions instead of the run's random source (one
    // seed is taken from it now).
    Tween CreateShakePosition(Transform& target, float seconds, const Vector3& strength, int vibrato,
                              float randomness, Random* source = nullptr);
    Tween CreateDelayedCall(float seconds, std::function<void()> callback);
    Sequence CreateSequence();

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t NoIndex = 0xffffffffu;

    // While one is alive, freed slots wait in the pending lists instead of going back to the pool.
    struct BusyScope {
        explicit BusyScope(TweenManager& manager) : owner(manager) { ++owner._busy; }
        ~BusyScope() {
            if (--owner._busy == 0) owner.FreePending();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        TweenManager& owner;
    };

    enum class Kind : std::uint8_t { Value, Position, LocalPosition, LocalScale, LocalRotation, Shake, Call };

    struct TweenSlot {
        std::uint32_t generation = 0;
        bool alive = false;
        bool started = false;  // start values read
        bool relative = false;
        bool realtime = false;
        Kind kind = Kind::Call;
        Ease ease = DefaultEase;
        LoopType loopType = LoopType::Restart;
        RotateMode rotateMode = RotateMode::Shortest;
        int loops = 1;                     // -1: forever
        float duration = 0;                // seconds of one loop
        float delay = 0;                   // seconds
        double elapsed = 0;                // seconds of its clock since first advanced, delay included
        std::uint32_t sequence = NoIndex;  // the sequence driving it
        Vector4 target{0};                 // the end as given, or the amount when relative
        Vector4 start{0}, end{0}, change{0};
        Quaternion startRotation{1, 0, 0, 0}, endRotation{1, 0, 0, 0};  // RotateMode::Shortest
        Transform* transform = nullptr;  // dereferenced only while `targetOwner` reads alive
        Handle<GameObject> targetOwner;
        Handle<GameObject> link;
        std::function<Vector4()> get;
        std::function<void(const Vector4&)> set;
        std::function<void()> onComplete;
        Vector3 shakeStrength{0};
        float shakeRandomness = 0;         // degrees
        std::vector<Vector3> shakePoints;  // offsets from the start, first and last zero; keeps its room
        std::uint64_t shakeSeed = 0;       // with shakeSeeded, the directions' own seed
        bool shakeSeeded = false;
    };

    struct SequenceItem {
        double start = 0;               // seconds into the timeline
        double span = 0;                // the tween's delay and all its loops; 0 for a callback
        double lastLocal = -1;          // seconds into its span where the tween was last put; -1: not reached
        std::uint32_t tween = NoIndex;  // NoIndex: a callback
        std::uint32_t generation = 0;
        std::function<void()> callback;
    };

    struct SequenceSlot {
        SequenceSlot() { items.reserve(8); }
        std::uint32_t generation = 0;
        bool alive = false;
        bool started = false;
        bool realtime = false;
        bool walking = false;            // its timeline is being played right now
        bool completing = false;         // Complete() is playing it to the end
        bool completeRequested = false;  // Complete() was called while it was playing
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float delay = 0;
        double elapsed = 0;    // seconds of its clock since first advanced, delay included
        double played = 0;     // seconds of play after the delay, loops included
        double duration = 0;   // seconds of one loop
        double lastStart = 0;  // where the last appended item started
        // With a single loop: nothing happens before play reaches this (the next item's start),
        // so frames before it only move the clock; -1 when a tween of it is running.
        double quietUntil = -1;
        // With a single loop: the leading items that play can no longer touch (callbacks passed,
        // tweens at their end or dead), which a walk steps over.
        std::uint32_t settled = 0;
        Handle<GameObject> link;
        std::function<void()> onComplete;
        std::vector<SequenceItem> items;  // in order of start; keeps its room
    };

    struct ActiveEntry {
        std::uint32_t index;
        std::uint32_t generation;
        bool sequence;
    };

    // Handle operations (Tween.cpp, Sequence.cpp).
    static TweenManager* Find(std::uint32_t serial);
    // The slot a handle names, if the handle's manager is this run's and the tween has not ended.
    static TweenSlot* Resolve(const Tween& tween);
    static SequenceSlot* Resolve(const Sequence& sequence);
    bool IsActive(const Tween& tween);
    bool IsActive(const Sequence& sequence);
    void KillTween(const Tween& tween, bool complete);
    void KillSequence(const Sequence& sequence, bool complete);
    void AddToSequence(const Sequence& sequence, const Tween& tween, bool join);
    void AddCallback(const Sequence& sequence, std::function<void()> callback);

    void ReserveBookkeeping();
    std::uint32_t AcquireTween(Kind kind, float seconds);
    std::uint32_t AcquireSequence();
    Tween MakeHandle(std::uint32_t index) { return Tween(_serial, index, _tweens[index].generation); }
    void EndTween(std::uint32_t index);  // dead now; the slot is freed now or after the advance
    void EndSequence(std::uint32_t index);
    void ReleaseTween(std::uint32_t index);
    void ReleaseSequence(std::uint32_t index);
    void FreePending();
    bool TweenAlive(std::uint32_t index, std::uint32_t generation) {
        const TweenSlot& t = _tweens[index];
        return t.alive && t.generation == generation;
    }
    bool SequenceAlive(std::uint32_t index, std::uint32_t generation) {
        const SequenceSlot& s = _sequences[index];
        return s.alive && s.generation == generation;
    }
    static bool Broken(const Handle<GameObject>& owner) { return owner.LifeFlag() && !*owner.LifeFlag(); }
    static bool LinkBroken(const TweenSlot& t) { return Broken(t.link) || Broken(t.targetOwner); }

    void AdvanceTween(std::uint32_t index, std::uint32_t generation, float scaled, float unscaled);
    void CompleteTween(std::uint32_t index);
    void FinishTween(std::uint32_t index, bool backward);
    void StartTween(TweenSlot& t);
    void DrawShake(TweenSlot& t);
    // Sets the value `played` seconds after the start (delay excluded), within the loops.
    void ApplyAt(TweenSlot& t, double played);
    void ApplyProgress(TweenSlot& t, float share);
    void ApplyEnd(TweenSlot& t, bool backward);
    void Write(TweenSlot& t, const Vector4& value);
    bool EndsBackward(const TweenSlot& t) const;
    // Puts a tween of a sequence `local` seconds into its span (its delay included).
    void PlaceInSequence(std::uint32_t index, double local);

    void AdvanceSequence(std::uint32_t index, std::uint32_t generation, float scaled, float unscaled);
    void CompleteSequence(std::uint32_t index);
    void FinishSequence(std::uint32_t index);
    // Plays the timeline from `played` to `to` (seconds of play), stopping at loop `lastLoop`.
    // Returns false if the sequence was killed or asked to complete on the way.
    bool Walk(std::uint32_t index, double to, std::int64_t lastLoop);
    bool MoveTimeline(std::uint32_t index, double from, double to, bool inclusive, double loopStart,
                      bool loopForward);
    bool Rewind(std::uint32_t index);
    std::int64_t LoopOf(const SequenceSlot& s, double played, std::int64_t lastLoop) const;

    std::uint32_t _serial;
    SlotPool<TweenSlot> _tweens;
    SlotPool<SequenceSlot> _sequences;
    std::vector<ActiveEntry> _active;  // tweens and sequences not in a sequence, in creation order
    std::vector<std::uint32_t> _pendingTweenFrees;
    std::vector<std::uint32_t> _pendingSequenceFrees;
    int _busy = 0;  // advances in progress; slots are freed when it drops to zero
    bool _activeStale = false;  // an entry of `_active` ended or went into a sequence since the last sweep
    int _liveTweens = 0;
    int _liveSequences = 0;
};

}  // namespace Engine::Tweens
