// Tweens: how game code starts tweens, sequences and delayed calls. Each returns a handle for
// further settings (ease, loops, delay, clock, link, OnComplete) and for stopping it.
// Not a place that owns anything: the run's TweenManager does. Needs a running Runtime; main thread only.
//
//   Tweens::LocalMove(coin.GetTransform(), {0, 2, 0}, 0.4f).SetRelative().SetEase(Ease::OutQuad);
//   Tweens::To([this] { return _fill; }, [this](float v) { _fill = v; }, 1.0f,
//   0.25f).SetLink(GetGameObject());
//   Tweens::NewSequence().Append(pop).Join(fade).AppendInterval(0.5f).AppendCallback([this] { Next(); });
//
// Durations are seconds of game time (real time for delayed calls) per loop. Every tween eases with
// OutQuad unless told otherwise. Tweens of a Transform are linked to its game object: destroying the
// object kills them. A value tween's getter and setter are the caller's to keep valid: link the tween
// to the object they reach into. Getters and setters that capture a pointer or two are stored
// without allocating.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Tweens {

// A value through a getter (read when the tween starts) and a setter (called every frame it runs).
template <class Getter, class Setter>
requires std::convertible_to < std::invoke_result_t<Getter&>,
float > &&std::invocable<Setter&, float> Tween To(Getter getter, Setter setter, float end, float seconds) {
    return TweenManager::Current().CreateValue(
        [get = std::move(getter)]() mutable { return Vector4(get(), 0, 0, 0); },
        [set = std::move(setter)](const Vector4& v) mutable { set(v.x); }, Vector4(end, 0, 0, 0), seconds);
}

template <class Getter, class Setter>
requires std::convertible_to<std::invoke_result_t<Getter&>, Vector3> && std::invocable<Setter&, Vector3> Tween
To(Getter getter, Setter setter, const Vector3& end, float seconds) {
    return TweenManager::Current().CreateValue(
        [get = std::move(getter)]() mutable { return Vector4(get(), 0); },
        [set = std::move(setter)](const Vector4& v) mutable { set(Vector3(v)); }, Vector4(end, 0), seconds);
}

template <class Getter, class Setter>
requires std::convertible_to<std::invoke_result_t<Getter&>, Vector4> && std::invocable<Setter&, Vector4> Tween
To(Getter getter, Setter setter, const Vector4& end, float seconds) {
    return TweenManager::Current().CreateValue(
        [get = std::move(getter)]() mutable { return Vector4(get()); },
        [set = std::move(setter)](const Vector4& v) mutable { set(v); }, end, seconds);
}

// A colour, channel by channel in linear RGBA.
template <class Getter, class Setter>
requires std::convertible_to<std::invoke_result_t<Getter&>, Color> && std::invocable<Setter&, Color> Tween
To(Getter getter, Setter setter, const Color& end, float seconds) {
    return TweenManager::Current().CreateValue(
        [get = std::move(getter)]() mutable {
            const Color c = get();
            return Vector4(c.r, c.g, c.b, c.a);
        },
        [set = std::move(setter)](const Vector4& v) mutable {
            set(Color{v.x, v.y, v.z, v.w});
        },
        Vector4(end.r, end.g, end.b, end.a), seconds);
}

// The world position of `target`.
inline Tween Move(Transform& target, const Vector3& end, float seconds) {
    return TweenManager::Current().CreateMove(target, end, seconds, false);
}

inline Tween LocalMove(Transform& target, const Vector3& end, float seconds) {
    return TweenManager::Current().CreateMove(target, end, seconds, true);
}

inline Tween LocalScale(Transform& target, const Vector3& end, float seconds) {
    return TweenManager::Current().CreateLocalScale(target, end, seconds);
}

// The local rotation, to Euler angles in degrees (the convention of Math.h).
inline Tween LocalRotate(Transform& target, const Vector3& endDegrees, float seconds,
                         RotateMode mode = RotateMode::Shortest) {
    return TweenManager::Current().CreateLocalRotate(target, endDegrees, seconds, mode);
}

// Shakes the local position around where it is when the shake starts, and ends there exactly.
// `vibrato` is shakes a second; each shake goes `strength` (per axis, for the Vector3 form) from the
// start, roughly opposite the one before, turned by up to `randomness` degrees (0 to 180). No
// fade-out: every shake is as strong as the first. The ease shapes each shake, not the whole.
// Directions come from the run's random source when the shake starts.
inline Tween ShakePosition(Transform& target, float seconds, const Vector3& strength, int vibrato = 10,
                           float randomness = 90) {
    return TweenManager::Current().CreateShakePosition(target, seconds, strength, vibrato, randomness);
}
inline Tween ShakePosition(Transform& target, float seconds, float strength = 1, int vibrato = 10,
                           float randomness = 90) {
    return ShakePosition(target, seconds, Vector3(strength), vibrato, randomness);
}
// The same with its directions from `source` (one seed taken now), for a shake that is only seen and
// must leave the run's draws as they are.
inline Tween ShakePosition(Transform& target, float seconds, float strength, int vibrato, float randomness,
                           Random& source) {
    return TweenManager::Current().CreateShakePosition(target, seconds, Vector3(strength), vibrato, randomness,
                                                       &source);
}

// Calls `callback` once `seconds` have passed, on real time unless SetRealtime(false) is set: the
// time scale does not slow it. Kill it to cancel it; link it to tie it to an object.
inline Tween DelayedCall(float seconds, std::function<void()> callback) {
    return TweenManager::Current().CreateDelayedCall(seconds, std::move(callback));
}

// An empty sequence, to be filled in this frame.
inline Sequence NewSequence() {
    return TweenManager::Current().CreateSequence();
}

// Kills (or completes) the tweens and sequences of `owner` that are not inside a sequence.
inline int Kill(const GameObject& owner, bool complete = false) {
    return TweenManager::Current().Kill(owner, complete);
}

}  // namespace Engine::Tweens
