// ParticleSystem: emission, the particle pool and the per-frame simulation of every live system.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// The systems of one Runtime, simulated as a system of its frame. The runtime's globals own it:
// it goes when the Runtime does.
class ParticleWorld {
public:
    static ParticleWorld& Current() { return Globals::Of<ParticleWorld>(); }
    // Gives null when no world has been made, so callers on the way out can check instead of
    // creating one.
    static ParticleWorld* Find() { return Globals::Find<ParticleWorld>(); }

    ParticleWorld() {
        // A peek at the run's source: effects repeat for a seed without taking the game's draws.
        Random peek = Runtime::Current().Rng();
        // The peek is a copy, so drawing from it leaves the run's own source where it was. The xor
        // keeps the particle seeds from starting at the very number the game draws next.
        seeds.Seed(peek.Next() ^ 0x5eed5eedULL);
        subscription = Runtime::Current().AddSystem(Runtime::Stage::BeforeLateUpdate, [this] { Simulate(); });
    }
    // The frame callback holds this object's address, so a copy would leave it pointing at the
    // original.
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    void Add(ParticleSystem& system) { systems.push_back(&system); }
    // During a walk the slot is only nulled: erasing it would shift the later systems down and the
    // walk would skip one. Simulate drops the nulls once the walk is over.
    void Remove(ParticleSystem& system) {
        auto it = std::find(systems.begin(), systems.end(), &system);
        if (it == systems.end()) return;
        if (walking) {
            *it = nullptr;
            removed = true;
        } else {
            systems.erase(it);
        }
    }
    // Walks by index and rereads the size, because a system enabled during the walk is pushed onto
    // the same list and may reallocate it. Such a system is still simulated in this pass.
    void Simulate() {
        const float dt = Time::DeltaTime();
        walking = true;
        for (std::size_t i = 0; i < systems.size(); ++i)
            if (ParticleSystem* s = systems[i]) s->Simulate(dt);
        walking = false;
        if (removed) {
            std::erase(systems, nullptr);
            removed = false;
        }
    }

    std::vector<ParticleSystem*> systems;
    Random seeds;
    Rx::Subscription subscription;
    bool walking = false, removed = false;
};

// A range without width returns min and takes no draw, so giving a fixed setting a spread shifts
// every later draw of that system's sequence.
float Draw(Random& random, const ParticleSystem::Range& range) {
    return range.max > range.min ? random.Range(range.min, range.max) : range.min;
}

// Any unit vector not parallel to `v`, crossed to make a basis around it.
void Basis(const Vector3& v, Vector3& a, Vector3& b) {
    // Near the vertical the cross product with Y shrinks towards zero and could not be normalized,
    // so X takes over. For v = (0, 1, 0), a becomes (0, 0, 1) and b (1, 0, 0). v must have unit
    // length, or b will not.
    const Vector3 helper = std::abs(v.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    a = glm::normalize(glm::cross(helper, v));
    b = glm::cross(v, a);
}

}  // namespace

// Copies the settings only: the clone starts with no particles, stopped and unseeded. A new
// setting must be added to this list by hand, or clones fall back to its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      maxParticles(other.maxParticles),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startDelay(other.startDelay),
      lifetime(other.lifetime),
      speed(other.speed),
      size(other.size),
      direction(other.direction),
      coneAngle(other.coneAngle),
      radius(other.radius),
      gravity(other.gravity),
      drag(other.drag),
      rate(other.rate),
      bursts(other.bursts),
      sizeOverLife(other.sizeOverLife),
      startColor(other.startColor),
      endColor(other.endColor),
      space(other.space),
      blend(other.blend),
      destroyWhenDone(other.destroyWhenDone),
      seed(other.seed) {}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    static const std::vector<ParticleSystem*> none;
    const ParticleWorld* world = ParticleWorld::Find();
    return world ? world->systems : none;
}

void ParticleSystem::OnEnable() {
    ParticleWorld::Current().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // An inactive effect shows nothing: what it had alive is gone, and it plays afresh when enabled.
    if (ParticleWorld* world = ParticleWorld::Find()) world->Remove(*this);
    // Clearing also resets the playing state, without which Play would return early at the next
    // enable.
    Stop(true);
}

// A fixed seed restarts the same sequence at each call. With seed 0 the order in which systems
// reseed decides which seed each one gets.
void ParticleSystem::Reseed() {
    _random.Seed(seed != 0 ? seed : ParticleWorld::Current().seeds.Next());
    _seeded = true;
}

// A system stopped with particles still alive is playing but not emitting, so it passes this check
// and starts a new cycle beside them.
void ParticleSystem::Play() {
    if (_playing && _emitting) return;
    Reseed();
    _playing = _emitting = true;
    _time = 0;
    _emitDebt = 0;
    _nextBurst = 0;
}

// With particles left, _playing stays true so that Simulate keeps moving them; it drops the flag
// when the last one dies.
void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const auto capacity = static_cast<std::size_t>(std::clamp(maxParticles, 0, MaxParticlesLimit));
    if (_particles.capacity() < capacity) _particles.reserve(capacity);  // once: the pool
    if (!_seeded) Reseed();
    _playing = true;  // the particles live out their lives even without a cycle
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // With the pool full the particle is dropped before any random draw. Below this point the
    // order of the draws is part of what a seed reproduces.
    if (_particles.size() >= static_cast<std::size_t>(std::clamp(maxParticles, 0, MaxParticlesLimit))) return;

    Particle p;
    p.lifetime = std::max(Draw(_random, lifetime), 1e-3f);
    p.size = std::max(Draw(_random, size), 0.0f);

    // A direction in the cone, uniform over its spherical cap.
    const float len = glm::length(direction);
    const Vector3 axis = len > 1e-6f ? direction / len : Vector3(0, 1, 0);
    const float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * Math::Deg2Rad);
    // Equal steps of the cosine cover equal areas of a sphere, so a uniform cosine spreads
    // directions evenly, where a uniform angle would crowd them at the axis. At 90 degrees cosMax
    // is 0 and the cosine runs over 1 to 0; at 180 it runs over 1 to -1.
    const float cosTheta = 1 - _random.Value() * (1 - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = _random.Value() * 2 * Math::Pi;
    Vector3 a, b;
    Basis(axis, a, b);
    const Vector3 dir = axis * cosTheta + (a * std::cos(phi) + b * std::sin(phi)) * sinTheta;

    // A start point within the ball of the radius (uniform in volume).
    Vector3 offset(0);
    if (radius > 0) {
        // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands at
        // half the radius. A uniform z with a uniform turn then picks an even direction.
        const float r = radius * std::cbrt(_random.Value());
        const float z = _random.Range(-1.0f, 1.0f);
        const float t = _random.Value() * 2 * Math::Pi;
        const float s = std::sqrt(std::max(0.0f, 1 - z * z));
        offset = Vector3(s * std::cos(t), s * std::sin(t), z) * r;
    }
    const Vector3 velocity = dir * Draw(_random, speed);

    // World particles take the emitter's placement once, at birth, and no longer follow it; local
    // ones stay in its frame.
    if (space == Space::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(velocity);
    } else {
        p.position = offset;
        p.velocity = velocity;
    }
    _particles.push_back(p);
}

// Emission comes before movement, so particles born in this step are also aged and moved by the
// whole of it.
void ParticleSystem::Simulate(float seconds) {
    if (!_playing) return;
    const float dt = std::max(seconds, 0.0f);

    if (_emitting) {
        _time += dt;
        const double cycle = _time - startDelay;
        if (cycle >= 0) {
            const double inCycle = std::min(cycle, static_cast<double>(std::max(duration, 0.0f)));
            // The rate counts only the part of this frame inside the cycle.
            const double emitting = std::min(static_cast<double>(dt), inCycle);
            // Whole particles are emitted and the fraction is kept: at a rate of 20 and steps of
            // 0.125 s, 2.5 are owed, 2 go out and 0.5 stays, so the next step emits 3.
            _emitDebt += static_cast<float>(rate * emitting);
            const int owed = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(owed);
            Emit(owed);
            // One long step can pass several bursts, and each is emitted in turn. The index only
            // moves forward, so an unsorted list would hold back early bursts behind a later one.
            while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= cycle) {
                Emit(bursts[_nextBurst].count);
                ++_nextBurst;
            }
            if (cycle >= duration) {
                if (loop && duration > 0) {
                    // Subtracting rather than zeroing keeps the overshoot: with a duration of 1, a
                    // cycle time of 1.05 goes on from 0.05. The start delay stays within _time, so
                    // it is not waited for again.
                    _time -= duration;
                    _nextBurst = 0;
                } else {
                    _emitting = false;
                }
            }
        }
    }

    // Gravity is along the world's axes; a local simulation feels it in the emitter's frame.
    Vector3 g = gravity;
    if (space == Space::Local) g = glm::inverse(GetTransform().Rotation()) * g;
    // The exponential makes the decay independent of the frame rate: two half steps multiply to
    // the same factor as one whole step.
    const float damping = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, since the particle moved into this slot has not been stepped
            // yet.
            p = _particles.back();  // order changes, the same way every run
            _particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * dt) * damping;
        p.position += p.velocity * dt;
        ++i;
    }

    // A system waiting out its start delay is still emitting, so it is not taken for finished.
    if (!_emitting && _particles.empty()) {
        _playing = false;
        if (destroyWhenDone) Destroy(GetGameObject());
    }
}

// Expects keys in rising time and holds the end factors outside them. With keys (0, 1) and (0.5,
// 2), a fraction of 0.25 gives 1.5 and one of 0.8 gives 2.
float ParticleSystem::SizeFactor(float lifeFraction) const {
    if (sizeOverLife.empty()) return 1;
    const float u = Math::Clamp01(lifeFraction);
    if (u <= sizeOverLife.front().time) return sizeOverLife.front().factor;
    for (std::size_t i = 1; i < sizeOverLife.size(); ++i) {
        const SizeKey& a = sizeOverLife[i - 1];
        const SizeKey& b = sizeOverLife[i];
        if (u <= b.time) return b.time > a.time ? Math::Lerp(a.factor, b.factor, (u - a.time) / (b.time - a.time)) : b.factor;
    }
    return sizeOverLife.back().factor;
}

Color ParticleSystem::ColorAt(float lifeFraction) const {
    const float u = Math::Clamp01(lifeFraction);
    return Color{Math::Lerp(startColor.r, endColor.r, u), Math::Lerp(startColor.g, endColor.g, u),
                 Math::Lerp(startColor.b, endColor.b, u), Math::Lerp(startColor.a, endColor.a, u)};
}

Matrix4 ParticleSystem::SimulationToWorld() const {
    return space == Space::Local ? GetTransform().LocalToWorldMatrix() : Matrix4(1);
}

}  // namespace Engine
