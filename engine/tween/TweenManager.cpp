// TweenManager: pools, the per-frame advance, and the timeline walk of sequences.
// Not where the handles' setters live (Tween.cpp, Sequence.cpp) nor the game-facing functions (Tweens.h).
#include "engine/tween/TweenManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine::Tweens {

namespace {
// Advances tweens and sequences held in two slot pools. Creating one takes a slot and adds an
// entry to the active list; Update goes through that list, moving free tweens by their own clock
// and sequences by a walk of their timeline, which in turn places their tweens. User code
// (getters, setters, callbacks) can end a slot, so index and generation are checked again before
// the slot is used further. Slots that end while _busy is above zero wait in the pending lists, so
// references held further up the call stack still point at the same item.
std::uint32_t s_nextSerial = 1;

// Sums of frame times are not exact; an end this close is reached now rather than a frame late.
constexpr double Tolerance = 1e-6;
// Stands in for the last loop's index when a sequence loops forever, so that LoopOf's clamp has no
// effect.
constexpr std::int64_t NoLastLoop = std::numeric_limits<std::int64_t>::max();

// Grows by half, but by at least 16 slots: 20 becomes 36, 100 becomes 150.
int GrownCapacity(int capacity) {
    return capacity + std::max(capacity / 2, 16);
}

// Even over the whole sphere: equal slices of z cover equal areas of it, so z is drawn evenly and
// r is the radius of the circle at that height. The max keeps the root real if rounding takes z *
// z past 1.
Vector3 RandomDirection(Random& rng) {
    const float z = rng.Range(-1.0f, 1.0f);
    const float angle = rng.Range(0.0f, 2.0f * Math::Pi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// `base` turned by up to `maxDegrees` about a random axis square to it. Always makes the same
// number of draws, so that a seed gives the same shake whatever the settings.
Vector3 Deviate(const Vector3& base, float maxDegrees, Random& rng) {
    const float angle = rng.Range(0.0f, maxDegrees) * Math::Deg2Rad;
    Vector3 axis = glm::cross(base, RandomDirection(rng));
    const float length = glm::length(axis);
    // With `base` of length 1 this length is the sine of the angle between the two directions;
    // near zero they are almost parallel and the axis would be mostly rounding error. The X axis,
    // or Y when `base` lies close to X, takes its place without another draw.
    if (length < 1e-4f) {
        axis = glm::cross(base, std::abs(base.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
        axis = glm::normalize(axis);
    } else {
        axis /= length;
    }
    return glm::normalize(glm::angleAxis(angle, axis) * base);
}
}  // namespace

// ---- Life of the manager and its pools ----

TweenManager::TweenManager() : _serial(s_nextSerial++) {
    SetCapacity(DefaultTweenCapacity, DefaultSequenceCapacity);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() {
    return Runtime::Current().Tweens();
}

TweenManager* TweenManager::Find(std::uint32_t serial) {
    // None while the Runtime lets go of its manager: handles to a dying manager's tweens do nothing.
    TweenManager* current = Runtime::Exists() ? Runtime::Current().FindTweens() : nullptr;
    // Serials start at 1, so a default handle, with serial 0, matches no manager, and a handle
    // kept from an earlier manager does not reach into the pools of the present one.
    return current && current->_serial == serial ? current : nullptr;
}

// Grows only: a figure below the present capacity changes nothing, because SlotPool::Grow ignores
// it.
void TweenManager::SetCapacity(int tweens, int sequences) {
    _tweens.Grow(tweens);
    _sequences.Grow(sequences);
    ReserveBookkeeping();
}

// A slot is in a pending list at most once, since it cannot be acquired again before it is
// released; room for every slot therefore means that ending one does not allocate. The active list
// may still outgrow its room, as entries of ended items stay in it until Update sweeps them out.
void TweenManager::ReserveBookkeeping() {
    _active.reserve(static_cast<std::size_t>(_tweens.Capacity() + _sequences.Capacity()));
    _pendingTweenFrees.reserve(static_cast<std::size_t>(_tweens.Capacity()));
    _pendingSequenceFrees.reserve(static_cast<std::size_t>(_sequences.Capacity()));
}

std::uint32_t TweenManager::AcquireTween(Kind kind, float seconds) {
    assert(seconds >= 0 && "a tween cannot last less than no time");
    if (_tweens.Full()) {
        const int before = _tweens.Capacity();
        _tweens.Grow(GrownCapacity(before));
        ReserveBookkeeping();
        spdlog::warn("Tweens: all {} tween slots are in use; the pool grows to {}", before,
                     _tweens.Capacity());
    }
    const std::uint32_t index = _tweens.Acquire();
    // Everything a reused slot may still carry is set again here or was dropped by ReleaseTween.
    // The generation is left as EndTween raised it, which is what keeps older handles and older
    // active entries from matching the new tween.
    TweenSlot& t = _tweens[index];
    t.alive = true;
    t.started = false;
    t.relative = false;
    t.realtime = false;
    t.kind = kind;
    t.ease = DefaultEase;
    t.loopType = LoopType::Restart;
    t.rotateMode = RotateMode::Shortest;
    t.loops = 1;
    t.duration = std::max(seconds, 0.0f);
    t.delay = 0;
    t.elapsed = 0;
    t.sequence = NoIndex;
    t.target = t.start = t.end = t.change = Vector4(0);
    t.transform = nullptr;
    t.shakeStrength = Vector3(0);
    t.shakeRandomness = 0;
    t.shakeSeeded = false;
    ++_liveTweens;
    _active.push_back({index, t.generation, false});
    return index;
}

std::uint32_t TweenManager::AcquireSequence() {
    if (_sequences.Full()) {
        const int before = _sequences.Capacity();
        _sequences.Grow(GrownCapacity(before));
        ReserveBookkeeping();
        spdlog::warn("Tweens: all {} sequence slots are in use; the pool grows to {}", before,
                     _sequences.Capacity());
    }
    const std::uint32_t index = _sequences.Acquire();
    SequenceSlot& s = _sequences[index];
    s.alive = true;
    s.started = s.realtime = s.walking = s.completing = s.completeRequested = false;
    s.loopType = LoopType::Restart;
    s.loops = 1;
    s.delay = 0;
    s.elapsed = s.played = s.duration = s.lastStart = 0;
    // Means no quiet stretch is known: play time is not below 0, so the shortcut in
    // AdvanceSequence cannot apply until a move has set a real time.
    s.quietUntil = -1;
    s.settled = 0;
    ++_liveSequences;
    _active.push_back({index, s.generation, true});
    return index;
}

// Marks the tween dead before anything is released, so a destructor run by the release already
// finds its handles inactive. A second call returns at once, which keeps the live count right.
void TweenManager::EndTween(std::uint32_t index) {
    TweenSlot& t = _tweens[index];
    if (!t.alive) return;
    t.alive = false;
    ++t.generation;  // every handle to it reads as inactive from now on
    _activeStale = true;
    --_liveTweens;
    // The call may come from inside the tween's own setter or getter, which is stored in this
    // slot; clearing it now would destroy a function that is still running.
    if (_busy > 0) {
        _pendingTweenFrees.push_back(index);
        return;
    }
    ReleaseTween(index);
}

void TweenManager::EndSequence(std::uint32_t index) {
    SequenceSlot& s = _sequences[index];
    if (!s.alive) return;
    s.alive = false;
    ++s.generation;
    --_liveSequences;
    _activeStale = true;
    // The generation check matters because a tween can be killed on its own: its slot may serve an
    // unrelated tween by now, which must not be ended with this sequence.
    for (const SequenceItem& item : s.items)
        if (item.tween != NoIndex && TweenAlive(item.tween, item.generation)) EndTween(item.tween);
    if (_busy > 0) {
        _pendingSequenceFrees.push_back(index);
        return;
    }
    ReleaseSequence(index);
}

void TweenManager::ReleaseTween(std::uint32_t index) {
    // Drops what the tween held (callbacks and their captures, owners); the waypoints keep their room.
    TweenSlot& t = _tweens[index];
    t.get = nullptr;
    t.set = nullptr;
    t.onComplete = nullptr;
    t.link = {};
    t.targetOwner = {};
    t.transform = nullptr;
    t.shakePoints.clear();
    // Comes last: destroying the captures above can run code that starts a new tween, and that
    // tween must not be given this slot while it is still being cleared.
    _tweens.Release(index);
}

void TweenManager::ReleaseSequence(std::uint32_t index) {
    SequenceSlot& s = _sequences[index];
    s.items.clear();
    s.onComplete = nullptr;
    s.link = {};
    _sequences.Release(index);
}

void TweenManager::FreePending() {
    // Nothing is advancing now: a kill from a destructor run here releases its slot at once.
    for (std::size_t i = 0; i < _pendingTweenFrees.size(); ++i)
        ReleaseTween(_pendingTweenFrees[i]);
    _pendingTweenFrees.clear();
    for (std::size_t i = 0; i < _pendingSequenceFrees.size(); ++i)
        ReleaseSequence(_pendingSequenceFrees[i]);
    _pendingSequenceFrees.clear();
}

// ---- Creation ----

Tween TweenManager::CreateValue(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
                                const Vector4& end, float seconds) {
    const std::uint32_t index = AcquireTween(Kind::Value, seconds);
    TweenSlot& t = _tweens[index];
    t.get = std::move(getter);
    t.set = std::move(setter);
    // Only the wanted end is stored. The getter is first called by StartTween, after any delay,
    // and a relative end is worked out there too.
    t.target = end;
    return MakeHandle(index);
}

Tween TweenManager::CreateMove(Transform& target, const Vector3& end, float seconds, bool local) {
    const std::uint32_t index = AcquireTween(local ? Kind::LocalPosition : Kind::Position, seconds);
    TweenSlot& t = _tweens[index];
    t.transform = &target;
    // The transform is a raw pointer, so its owner is kept beside it as a handle. It is separate
    // from `link`: calling SetLink with another object does not undo this tie, and Kill for an
    // owner matches either of the two.
    t.targetOwner = Handle<GameObject>(target.GetGameObject());
    t.target = Vector4(end, 0);
    return MakeHandle(index);
}

Tween TweenManager::CreateLocalScale(Transform& target, const Vector3& end, float seconds) {
    const std::uint32_t index = AcquireTween(Kind::LocalScale, seconds);
    TweenSlot& t = _tweens[index];
    t.transform = &target;
    t.targetOwner = Handle<GameObject>(target.GetGameObject());
    t.target = Vector4(end, 0);
    return MakeHandle(index);
}

Tween TweenManager::CreateLocalRotate(Transform& target, const Vector3& endDegrees, float seconds,
                                      RotateMode mode) {
    const std::uint32_t index = AcquireTween(Kind::LocalRotation, seconds);
    TweenSlot& t = _tweens[index];
    t.transform = &target;
    t.targetOwner = Handle<GameObject>(target.GetGameObject());
    t.target = Vector4(endDegrees, 0);
    t.rotateMode = mode;
    return MakeHandle(index);
}

Tween TweenManager::CreateShakePosition(Transform& target, float seconds, const Vector3& strength,
                                        int vibrato, float randomness, Random* source) {
    assert(vibrato > 0 && "a shake needs at least one shake a second");
    const std::uint32_t index = AcquireTween(Kind::Shake, seconds);
    TweenSlot& t = _tweens[index];
    t.transform = &target;
    t.targetOwner = Handle<GameObject>(target.GetGameObject());
    t.shakeStrength = strength;
    t.shakeRandomness = std::clamp(randomness, 0.0f, 180.0f);
    t.shakeSeeded = source != nullptr;
    // The seed is drawn at creation and the source is not kept, so it need not outlive this call,
    // and the moment the shake starts makes no difference to the draws taken from it.
    if (source) t.shakeSeed = (static_cast<std::uint64_t>(source->Next()) << 32) | source->Next();
    // Room for the waypoints now, so that starting the shake later allocates nothing.
    const long legs = std::max(2L, std::lround(static_cast<double>(std::max(vibrato, 1)) * t.duration));
    t.shakePoints.assign(static_cast<std::size_t>(legs) + 1, Vector3(0));
    return MakeHandle(index);
}

Tween TweenManager::CreateDelayedCall(float seconds, std::function<void()> callback) {
    const std::uint32_t index = AcquireTween(Kind::Call, seconds);
    TweenSlot& t = _tweens[index];
    t.realtime = true;
    // The call is simply the completion callback of a tween that writes no value. Killing the
    // tween therefore drops the call, setting OnComplete on the handle replaces it, and with
    // several loops it runs once, after the last.
    t.onComplete = std::move(callback);
    return MakeHandle(index);
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t index = AcquireSequence();
    return Sequence(_serial, index, _sequences[index].generation);
}

// ---- Handles ----

TweenManager::TweenSlot* TweenManager::Resolve(const Tween& tween) {
    TweenManager* m = Find(tween._manager);
    if (!m || tween._index >= static_cast<std::uint32_t>(m->_tweens.Capacity())) return nullptr;
    TweenSlot& t = m->_tweens[tween._index];
    // A handle made at generation 4 stops matching when its tween ends and the slot goes to 5. The
    // pointer returned may be kept while the pool grows, but it says nothing about the tween once
    // user code has run.
    return t.alive && t.generation == tween._generation ? &t : nullptr;
}

TweenManager::SequenceSlot* TweenManager::Resolve(const Sequence& sequence) {
    TweenManager* m = Find(sequence._manager);
    if (!m || sequence._index >= static_cast<std::uint32_t>(m->_sequences.Capacity())) return nullptr;
    SequenceSlot& s = m->_sequences[sequence._index];
    return s.alive && s.generation == sequence._generation ? &s : nullptr;
}

bool TweenManager::IsActive(const Tween& tween) {
    const TweenSlot* t = Resolve(tween);
    // A destroyed owner makes the tween read as inactive at once, although its slot is not ended
    // until the next advance or completion notices.
    if (!t || LinkBroken(*t)) return false;
    // A tween in a sequence lives as long as the sequence does.
    return t->sequence == NoIndex || !Broken(_sequences[t->sequence].link);
}

bool TweenManager::IsActive(const Sequence& sequence) {
    const SequenceSlot* s = Resolve(sequence);
    return s && !Broken(s->link);
}

void TweenManager::KillTween(const Tween& tween, bool complete) {
    if (!Resolve(tween)) return;
    if (complete)
        CompleteTween(tween._index);
    else
        EndTween(tween._index);
}

void TweenManager::KillSequence(const Sequence& sequence, bool complete) {
    if (!Resolve(sequence)) return;
    if (complete)
        CompleteSequence(sequence._index);
    else
        EndSequence(sequence._index);
}

int TweenManager::Kill(const GameObject& owner, bool complete) {
    BusyScope busy(*this);
    int count = 0;
    // Taken before the loop, so tweens that completion callbacks start for the same owner are left
    // running. Entries are copied below because such a start can move the list.
    const std::size_t size = _active.size();
    for (std::size_t i = 0; i < size; ++i) {
        const ActiveEntry e = _active[i];
        if (e.sequence) {
            const SequenceSlot& s = _sequences[e.index];
            if (!SequenceAlive(e.index, e.generation) || s.link.Get() != &owner) continue;
            ++count;
            if (complete)
                CompleteSequence(e.index);
            else
                EndSequence(e.index);
        } else {
            const TweenSlot& t = _tweens[e.index];
            // A tween in a sequence is passed over even if this owner is its target; it ends with
            // its sequence, which is matched by its own link and counts as one.
            if (!TweenAlive(e.index, e.generation) || t.sequence != NoIndex) continue;
            if (t.link.Get() != &owner && t.targetOwner.Get() != &owner) continue;
            ++count;
            if (complete)
                CompleteTween(e.index);
            else
                EndTween(e.index);
        }
    }
    return count;
}

void TweenManager::AddToSequence(const Sequence& sequence, const Tween& tween, bool join) {
    SequenceSlot* s = Resolve(sequence);
    TweenSlot* t = Resolve(tween);
    if (!s || !t) return;
    assert(!s->started && "a sequence takes no items once it runs");
    assert(t->sequence == NoIndex && "the tween is in a sequence already");
    assert(!t->started && t->elapsed == 0 && "the tween has run already");
    if (s->started || t->sequence != NoIndex || t->started || t->elapsed != 0) return;
    assert(t->loops >= 0 && "a tween in a sequence cannot loop forever");
    // A span must be finite to place what follows it, so without asserts an endless tween is cut
    // to one loop.
    if (t->loops < 0) t->loops = 1;
    t->sequence = sequence._index;
    _activeStale = true;
    SequenceItem item;
    // Append A (delay 0.5, one second, 2 loops): start 0, span 2.5. Append B (1 second): start
    // 2.5, length 3.5. Join C (2 seconds): start 2.5 like B, length 4.5. Starts do not decrease
    // along the list, and MoveTimeline relies on that to stop at the first item beyond its goal.
    item.start = join ? s->lastStart : s->duration;
    item.span = static_cast<double>(t->delay) + static_cast<double>(t->duration) * t->loops;
    item.tween = tween._index;
    item.generation = tween._generation;
    if (!join) s->lastStart = item.start;
    s->duration = std::max(s->duration, item.start + item.span);
    s->items.push_back(std::move(item));
}

void TweenManager::AddCallback(const Sequence& sequence, std::function<void()> callback) {
    SequenceSlot* s = Resolve(sequence);
    if (!s) return;
    assert(!s->started && "a sequence takes no items once it runs");
    if (s->started) return;
    SequenceItem item;
    item.start = s->duration;
    item.callback = std::move(callback);
    // A callback has no length, so the duration stays as it is, but a tween joined next starts at
    // this place.
    s->lastStart = item.start;
    s->items.push_back(std::move(item));
}

// ---- The frame ----

void TweenManager::Update(float scaledDeltaSeconds, float unscaledDeltaSeconds) {
    BusyScope busy(*this);
    // Those created from here on (by callbacks) wait for the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ActiveEntry e = _active[i];  // a copy: callbacks may add entries and move the list
        if (e.sequence)
            AdvanceSequence(e.index, e.generation, scaledDeltaSeconds, unscaledDeltaSeconds);
        else
            AdvanceTween(e.index, e.generation, scaledDeltaSeconds, unscaledDeltaSeconds);
    }
    if (!_activeStale) return;
    _activeStale = false;
    // Done after the loop so that positions in the list hold still during it. Tweens taken into a
    // sequence leave the list here, since the sequence places them. The order of the rest is kept:
    // of two tweens on one target, the one created later goes on writing last.
    std::erase_if(_active, [this](const ActiveEntry& e) {
        if (e.sequence) return !SequenceAlive(e.index, e.generation);
        return !TweenAlive(e.index, e.generation) || _tweens[e.index].sequence != NoIndex;
    });
}

// ---- Tweens ----

void TweenManager::AdvanceTween(std::uint32_t index, std::uint32_t generation, float scaled, float unscaled) {
    TweenSlot& t = _tweens[index];
    if (!t.alive || t.generation != generation || t.sequence != NoIndex) return;
    if (LinkBroken(t)) {
        EndTween(index);
        return;
    }
    t.elapsed += t.realtime ? unscaled : scaled;
    if (!t.started) {
        // The elapsed time includes the delay, and what runs over it is not lost: with a delay of
        // 0.5, a frame that reaches 0.52 starts the tween and shows it 0.02 seconds in.
        if (t.elapsed + Tolerance < t.delay) return;
        StartTween(t);
        if (!TweenAlive(index, generation)) return;
    }
    const double played = std::max(0.0, t.elapsed - t.delay);
    // Three loops of 0.5 seconds end at 1.5. The end is then written as stored, not interpolated,
    // so rounding in the ease or the sum of frame times leaves no trace in it. Endless tweens skip
    // this test.
    if (t.loops >= 0 && played + Tolerance >= static_cast<double>(t.duration) * t.loops) {
        FinishTween(index, EndsBackward(t));
        return;
    }
    ApplyAt(t, played);
}

void TweenManager::CompleteTween(std::uint32_t index) {
    TweenSlot& t = _tweens[index];
    assert(t.sequence == NoIndex && "a tween in a sequence ends with its sequence");
    if (t.sequence != NoIndex) return;
    if (LinkBroken(t)) {
        EndTween(index);
        return;
    }
    BusyScope busy(*this);
    const std::uint32_t generation = t.generation;
    // Completing a tween that is still waiting starts it first: the start value is needed for a
    // relative end and for a yoyo that finishes where it began. The rest of the delay is skipped.
    if (!t.started) {
        StartTween(t);
        if (!TweenAlive(index, generation)) return;
    }
    FinishTween(index, EndsBackward(t));
}

void TweenManager::FinishTween(std::uint32_t index, bool backward) {
    TweenSlot& t = _tweens[index];
    const std::uint32_t generation = t.generation;
    ApplyEnd(t, backward);
    if (!TweenAlive(index, generation)) return;  // the setter ended it
    // Moved out before the slot is ended, so the callback survives the release of the slot and
    // runs when the tween already reads as ended. Nothing here touches the slot after the call.
    std::function<void()> done = std::move(t.onComplete);
    t.onComplete = nullptr;
    EndTween(index);
    if (done) done();
}

// Tells whether the last loop of a yoyo runs back, so that the tween ends at its start value: 2
// loops do, 3 do not. For an endless one of 1 second, played 1.5 is in loop 1 and ends at the
// start, played 2.5 is in loop 2 and ends at the end.
bool TweenManager::EndsBackward(const TweenSlot& t) const {
    if (t.loopType != LoopType::Yoyo) return false;
    if (t.loops >= 0) return (std::max(t.loops, 1) - 1) % 2 == 1;
    // Looping forever: the end of the loop it is in.
    if (t.duration <= 0) return false;
    const double played = std::max(0.0, t.elapsed - t.delay);
    return static_cast<std::int64_t>(std::floor(played / t.duration)) % 2 == 1;
}

void TweenManager::StartTween(TweenSlot& t) {
    // Set before the getter runs, so that a Complete() called from inside it does not start the
    // tween a second time.
    t.started = true;
    Vector4 now(0);
    switch (t.kind) {
        case Kind::Call:
            return;
        case Kind::Value:
            if (t.get) now = t.get();
            break;
        case Kind::Position:
            now = Vector4(t.transform->Position(), 0);
            break;
        case Kind::LocalPosition:
        case Kind::Shake:
            now = Vector4(t.transform->LocalPosition(), 0);
            break;
        case Kind::LocalScale:
            now = Vector4(t.transform->LocalScale(), 0);
            break;
        case Kind::LocalRotation:
            now = Vector4(t.transform->LocalEulerAngles(), 0);
            t.startRotation = t.transform->LocalRotation();
            break;
    }
    t.start = now;
    if (t.kind == Kind::Shake) {
        // A shake ends where it began, so ApplyEnd puts it back in its place whichever way it is
        // asked to end.
        t.end = now;
        DrawShake(t);
        return;
    }
    // Relative: from 2 with a target of 3, the end is 5 and the change 3. For a turn these are
    // Euler angles; Beyond360 interpolates them one by one, while Shortest uses the two rotations,
    // the start one read directly from the transform.
    t.end = t.relative ? now + t.target : t.target;
    t.change = t.end - t.start;
    if (t.kind == Kind::LocalRotation) t.endRotation = Math::Euler(Vector3(t.end));
}

void TweenManager::DrawShake(TweenSlot& t) {
    // Waypoints at the full strength: the first in a random direction, each next one roughly
    // opposite the one before, turned by up to `randomness` degrees; the last is the start again.
    Random own(t.shakeSeed);
    Random& rng = t.shakeSeeded ? own : Random::Current();
    std::vector<Vector3>& points = t.shakePoints;
    const std::size_t legs = points.size() - 1;
    points[0] = Vector3(0);
    points[legs] = Vector3(0);
    Vector3 direction = RandomDirection(rng);
    for (std::size_t k = 1; k < legs; ++k) {
        if (k > 1) direction = Deviate(-direction, t.shakeRandomness, rng);
        // The strength is applied per axis and only to the stored point, so `direction` keeps
        // length 1 for the next turn, and a zero strength on one axis keeps the shake off it. With
        // no randomness the points alternate along a single line.
        points[k] = direction * t.shakeStrength;
    }
}

// ApplyAt, ApplyProgress and Write run for every tween every frame: built into their callers.
[[gnu::always_inline]] inline void TweenManager::ApplyAt(TweenSlot& t, double played) {
    const double d = t.duration;
    // A share of no length would be a division by zero, so such a tween goes straight to its end
    // value; an endless one stays there.
    if (d <= 0) {
        ApplyEnd(t, false);
        return;
    }
    // Within the first loop, or with one loop only, it is the first loop: no division needed.
    std::int64_t loop = 0;
    if (played >= d && t.loops != 1 && t.loops != 0) {
        loop = static_cast<std::int64_t>(std::floor(played / d));
        // Keeps a time past the end inside the last loop: 3 loops of 1 second at 3.2 give loop 2
        // with share 1, not the beginning of a fourth loop.
        if (t.loops >= 0) loop = std::min<std::int64_t>(loop, t.loops - 1);
    }
    double share = std::clamp((played - static_cast<double>(loop) * d) / d, 0.0, 1.0);
    // Turned round before the ease is applied, so the way back retraces the same curve: with loops
    // of 2 seconds, played 2.5 is loop 1, share 0.25, and shows the value of share 0.75.
    if (t.loopType == LoopType::Yoyo && loop % 2 == 1) share = 1.0 - share;
    ApplyProgress(t, static_cast<float>(share));
}

[[gnu::always_inline]] inline void TweenManager::ApplyProgress(TweenSlot& t, float share) {
    switch (t.kind) {
        case Kind::Call:
            return;
        case Kind::Shake: {
            // The ease shapes each leg between two waypoints, not the shake as a whole.
            const auto legs = static_cast<int>(t.shakePoints.size()) - 1;
            const float x = share * static_cast<float>(legs);
            // With 5 legs, share 0.5 gives x = 2.5: leg 2, halfway. Share 1 gives x = 5, which the
            // clamp keeps in leg 4 at its far end, so the point after it exists. The offset is
            // added to the stored start, not to the present position, so errors do not add up.
            const int leg = std::clamp(static_cast<int>(x), 0, legs - 1);
            const float eased = Evaluate(t.ease, x - static_cast<float>(leg));
            const Vector3 offset = glm::mix(t.shakePoints[static_cast<std::size_t>(leg)],
                                            t.shakePoints[static_cast<std::size_t>(leg) + 1], eased);
            t.transform->SetLocalPosition(Vector3(t.start) + offset);
            return;
        }
        case Kind::LocalRotation:
            if (t.rotateMode == RotateMode::Shortest) {
                t.transform->SetLocalRotation(
                    glm::slerp(t.startRotation, t.endRotation, Evaluate(t.ease, share)));
                return;
            }
            break;
        default:
            break;
    }
    Write(t, t.start + t.change * Evaluate(t.ease, share));
}

void TweenManager::ApplyEnd(TweenSlot& t, bool backward) {
    if (t.kind == Kind::Call) return;
    Write(t, backward ? t.start : t.end);
}

[[gnu::always_inline]] inline void TweenManager::Write(TweenSlot& t, const Vector4& value) {
    switch (t.kind) {
        case Kind::Value:
            if (t.set) t.set(value);
            return;
        case Kind::Position:
            t.transform->SetPosition(Vector3(value));
            return;
        case Kind::LocalPosition:
        case Kind::Shake:
            t.transform->SetLocalPosition(Vector3(value));
            return;
        case Kind::LocalScale:
            t.transform->SetLocalScale(Vector3(value));
            return;
        case Kind::LocalRotation:
            t.transform->SetLocalEulerAngles(Vector3(value));
            return;
        case Kind::Call:
            return;
    }
}

// `local` is the time since the item's start, with the tween's own delay included. The start value
// is read when the sequence gets there, so a tween that follows another on one target picks up
// where that one left it. Reaching the end does not end the tween: later loops need it, and
// EndSequence ends it.
void TweenManager::PlaceInSequence(std::uint32_t index, double local) {
    TweenSlot& t = _tweens[index];
    const std::uint32_t generation = t.generation;
    if (LinkBroken(t)) {
        EndTween(index);
        return;
    }
    if (!t.started) {
        if (local + Tolerance < t.delay) return;
        StartTween(t);
        if (!TweenAlive(index, generation)) return;
    }
    const double played = local - t.delay;
    // Reached when a started tween is taken back to its beginning or into its delay, by a rewind
    // or a backward loop; its start value is shown again.
    if (played <= 0) {
        ApplyAt(t, 0);
        return;
    }
    if (played + Tolerance >= static_cast<double>(t.duration) * std::max(t.loops, 1))
        ApplyEnd(t, EndsBackward(t));
    else
        ApplyAt(t, played);
}

// ---- Sequences ----

void TweenManager::AdvanceSequence(std::uint32_t index, std::uint32_t generation, float scaled,
                                   float unscaled) {
    SequenceSlot& s = _sequences[index];
    if (!s.alive || s.generation != generation) return;
    if (Broken(s.link)) {
        EndSequence(index);
        return;
    }
    s.elapsed += s.realtime ? unscaled : scaled;
    if (!s.started && s.elapsed + Tolerance < s.delay) return;
    if (!s.started && s.duration <= 0 && s.loops < 0) {
        assert(false && "a sequence with no length cannot loop forever");
        // With no length and no last loop, Walk would go round without end, so without asserts it
        // plays once.
        s.loops = 1;
    }
    const bool finite = s.loops >= 0;
    const double total = finite ? s.duration * std::max(s.loops, 1) : 0.0;
    double played = std::max(0.0, s.elapsed - s.delay);
    if (finite && played + Tolerance >= total) played = total;
    // Play time does not go back: a negative frame time leaves the sequence where it was.
    played = std::max(played, s.played);
    // If the last tween ended at 1 and the next item starts at 3, the frames in between only note
    // the time and skip the walk. This holds for a single loop, where play time and place on the
    // timeline are the same.
    if (s.started && s.loops == 1 && played + Tolerance < s.quietUntil) {
        s.played = played;  // what the walk would do: no item is reached by then
        return;
    }
    if (!Walk(index, played, finite ? std::max(s.loops, 1) - 1 : NoLastLoop)) {
        // The walk stopped in user code. A killed sequence needs nothing more; one that was asked
        // to complete does so now that the walk is over.
        if (SequenceAlive(index, generation) && s.completeRequested) CompleteSequence(index);
        return;
    }
    if (finite && played >= total) FinishSequence(index);
}

void TweenManager::CompleteSequence(std::uint32_t index) {
    SequenceSlot& s = _sequences[index];
    if (s.walking) {
        // Called from its own callback: the walk stops there and completes from that point.
        if (!s.completing) s.completeRequested = true;
        return;
    }
    if (Broken(s.link)) {
        EndSequence(index);
        return;
    }
    BusyScope busy(*this);
    const std::uint32_t generation = s.generation;
    s.completing = true;
    s.completeRequested = false;
    if (!s.started && s.duration <= 0 && s.loops < 0) s.loops = 1;
    std::int64_t lastLoop = 0;
    if (s.loops >= 0)
        lastLoop = std::max(s.loops, 1) - 1;
    else if (s.started)
        lastLoop = LoopOf(s, s.played, NoLastLoop);
    const double to = std::max(s.played, s.duration * static_cast<double>(lastLoop + 1));
    Walk(index, to, lastLoop);
    // While `completing` is set no new request is taken, so only a kill can cut this walk short,
    // and then there is no completion to report.
    if (SequenceAlive(index, generation)) FinishSequence(index);
}

void TweenManager::FinishSequence(std::uint32_t index) {
    SequenceSlot& s = _sequences[index];
    // Same order as in FinishTween: the callback is taken out, the sequence and its tweens are
    // ended, and then it runs.
    std::function<void()> done = std::move(s.onComplete);
    s.onComplete = nullptr;
    EndSequence(index);
    if (done) done();
}

// With a duration of 2, played 5 is loop 2. Played 6 of three loops is loop 2 as well, at its end,
// because of the clamp.
std::int64_t TweenManager::LoopOf(const SequenceSlot& s, double played, std::int64_t lastLoop) const {
    if (s.duration <= 0 || lastLoop <= 0) return 0;
    const auto loop = static_cast<std::int64_t>(std::floor(played / s.duration));
    return std::clamp<std::int64_t>(loop, 0, lastLoop);
}

// Carries play time from s.played to `to`, split into one move per loop, and returns false if user
// code killed the sequence or asked it to complete. `s.played` advances after each finished move,
// so a stop in a later loop leaves the earlier ones counted.
bool TweenManager::Walk(std::uint32_t index, double to, std::int64_t lastLoop) {
    SequenceSlot& s = _sequences[index];
    const bool first = !s.started;
    s.started = true;
    s.walking = true;
    bool ok = true;
    const double length = s.duration;
    if (length <= 0) {
        // No length: all its loops pass at once, the first time it is advanced.
        for (std::int64_t loop = 0; first && ok && loop <= lastLoop; ++loop) {
            if (loop > 0 && !Rewind(index)) ok = false;
            if (ok) ok = MoveTimeline(index, 0, 0, true, 0, true);
        }
    } else {
        const double from = s.played;
        // Turns time within a loop into a place on the timeline; a backward loop is mirrored, so
        // with length 4, 1 second in is place 3. Times within the tolerance of the end become the
        // end, so that a callback placed there is crossed.
        auto position = [length](double local, bool forward) {
            local = std::clamp(local, 0.0, length);
            if (local + Tolerance >= length) local = length;
            return forward ? local : length - local;
        };
        if (lastLoop == 0) {
            // One loop (the common case): a single move forward.
            ok = MoveTimeline(index, position(from, true), position(to, true), first, 0, true);
            if (ok) s.played = to;
            s.walking = false;
            return ok;
        }
        const std::int64_t firstLoop = LoopOf(s, from, lastLoop);
        const std::int64_t endLoop = LoopOf(s, to, lastLoop);
        // One long frame may cover several loops. Length 2, from 1 to 5: Restart moves 1 to 2, 0
        // to 2 and 0 to 1, with a rewind before each later loop; Yoyo moves 1 to 2, 2 to 0 and 0
        // to 1.
        for (std::int64_t loop = firstLoop; ok && loop <= endLoop; ++loop) {
            // Lets callbacks at the very start of the timeline run on the first move, and again
            // after each rewind. A yoyo turn is not inclusive: the loop before has just run what
            // lies at the turning point.
            bool inclusive = first && loop == firstLoop;
            if (loop > firstLoop && s.loopType == LoopType::Restart) {
                if (!Rewind(index)) {
                    ok = false;
                    break;
                }
                inclusive = true;
            }
            const double loopStart = static_cast<double>(loop) * length;
            const double a = loop == firstLoop ? from : loopStart;
            const double b = loop == endLoop ? to : loopStart + length;
            const bool forward = s.loopType == LoopType::Restart || loop % 2 == 0;
            ok = MoveTimeline(index, position(a - loopStart, forward), position(b - loopStart, forward),
                              inclusive, loopStart, forward);
            if (ok) s.played = b;
        }
    }
    // Cleared after a stopped walk too: CompleteSequence returns without doing anything while it
    // is set, and AdvanceSequence may call it next.
    s.walking = false;
    return ok;
}

// Moves the timeline between two places of one loop, running the callbacks crossed and placing the
// tweens, in list order going forward and in reverse going back. On the way back a target shared
// by two tweens thus gets the earlier one's value last.
bool TweenManager::MoveTimeline(std::uint32_t index, double from, double to, bool inclusive, double loopStart,
                                bool loopForward) {
    SequenceSlot& s = _sequences[index];
    const std::uint32_t generation = s.generation;
    const bool forward = to >= from;
    // After user code: false if the walk must stop (killed, or asked to complete from `at`).
    auto interrupted = [&](double at) {
        if (!SequenceAlive(index, generation)) return true;
        if (!s.completeRequested) return false;
        // Turns the place back into play time over all loops, the reverse of what Walk did: in a
        // backward loop that starts at 4, with a duration of 4, place 3 is time 5.
        s.played = loopStart + (loopForward ? at : s.duration - at);
        return true;
    };
    // The items do not change while it runs: a running sequence takes no new items, and its slot is
    // not freed before the advance is over.
    s.quietUntil = -1;
    double next = s.duration;  // going forward: the start of the first item beyond `to`
    bool running = false;      // a tween is between its start and its end
    const std::size_t count = s.items.size();
    // A single loop only ever moves forward from where it was, so the settled items stay behind it.
    const bool single = forward && s.loops == 1;
    for (std::size_t k = single ? s.settled : 0; k < count; ++k) {
        SequenceItem& item = s.items[forward ? k : count - 1 - k];
        // Items start in order, and one that starts beyond `to` has nothing to do on a move
        // forward: not reached, or put back to its start already (by a rewind or a move back).
        if (forward && item.start > to + Tolerance) {
            next = item.start;
            break;
        }
        if (item.tween == NoIndex) {
            const double at = item.start;
            // The place moved from is left out and the place moved to counts, so a callback on the
            // border of two frames runs once: at 1, it runs in the move 0 to 1 and not in 1 to 2.
            const bool crossed =
                forward ? (from < at && at <= to) || (inclusive && at == from) : (to <= at && at < from);
            if (forward && at > to) running = true;  // within the tolerance: the next frame may cross it
            if (!crossed || !item.callback) continue;
            item.callback();
            if (interrupted(at)) return false;
            continue;
        }
        if (!TweenAlive(item.tween, item.generation)) continue;
        double local = to - item.start;
        if (item.lastLocal < 0 && local + Tolerance < 0) {  // not reached yet, but about to be
            running = true;
            continue;
        }
        local = std::clamp(local, 0.0, item.span);
        if (local + Tolerance >= item.span) local = item.span;
        if (local < item.span) running = true;
        // A tween that stays where it was is not written again, so one that has finished does not
        // fight a later tween over the same target.
        if (local == item.lastLocal) continue;
        const double before = item.lastLocal;
        item.lastLocal = local;
        PlaceInSequence(item.tween, local);
        if (interrupted(item.start + local)) return false;
        if (!forward || local < item.span || before >= item.span || !TweenAlive(item.tween, item.generation))
            continue;
        // Reached its end going forward: its OnComplete, kept for the next loop of the sequence.
        TweenSlot& t = _tweens[item.tween];
        if (!t.onComplete) continue;
        // Taken out of the slot while it runs, because it may set a new OnComplete on this tween,
        // which would otherwise destroy the running function. A callback set that way is kept; if
        // there is none, the old one goes back.
        std::function<void()> done = std::move(t.onComplete);
        t.onComplete = nullptr;
        done();
        if (TweenAlive(item.tween, item.generation) && !t.onComplete) t.onComplete = std::move(done);
        if (interrupted(item.start + local)) return false;
    }
    if (forward && !running) s.quietUntil = next;
    if (single) {
        std::uint32_t settled = s.settled;
        while (settled < count) {
            const SequenceItem& item = s.items[settled];
            // Counts the finished items at the front of the list so that the next move can begin
            // after them. A long tween near the front holds the count back even if items behind it
            // are done, since only an unbroken run may be skipped.
            if (item.start > to) break;  // still ahead: it may end the next frame's walk early
            if (item.tween != NoIndex && item.lastLocal != item.span && TweenAlive(item.tween, item.generation))
                break;
            ++settled;
        }
        s.settled = settled;
    }
    return true;
}

bool TweenManager::Rewind(std::uint32_t index) {
    // A restart puts every tween back to its start, the last first, so that tweens of the same
    // target end up at the first one's start.
    SequenceSlot& s = _sequences[index];
    const std::uint32_t generation = s.generation;
    for (std::size_t k = s.items.size(); k-- > 0;) {
        SequenceItem& item = s.items[k];
        // Tweens not reached yet, or at their start already, need no write.
        if (item.tween == NoIndex || item.lastLocal <= 0 || !TweenAlive(item.tween, item.generation))
            continue;
        item.lastLocal = 0;
        // The tween stays started, so it keeps the start and end values read in the first loop and
        // each restart plays the same ones. With `local` at 0 it shows its start value even if it
        // has a delay.
        PlaceInSequence(item.tween, 0);
        // Placing a tween may call a user's setter, which can kill the sequence or ask it to
        // complete; the walk must then stop before the next loop begins.
        if (!SequenceAlive(index, generation) || s.completeRequested) return false;
    }
    return true;
}

}  // namespace Engine::Tweens
