// ParticleSystem: an emitter of short-lived billboard particles (sparks, mist, splashes): bursts
// and a steady rate, lifetime, start speed in a cone, gravity and drag, start size with a size over
// life, and a colour from a start to an end colour over life; simulated in world space or in the
// emitter's own space. Headless data and simulation only: the particle pass of the window draws
// the live particles. A component; the systems of the current Runtime are simulated once per
// frame with the frame's game time, after the animators and before LateUpdate, in the order they
// were enabled. Main thread only.
//
// Each system draws from its own random source (PCG32): seeded from `seed`, or, when that is 0,
// from the particle world's source, itself seeded from a peek at the run's source. So particles
// repeat exactly for a run's seed without shifting the game's own draws. The particles live in a
// pool of `maxParticles` made when it first emits; a steady frame allocates nothing and the pool is
// never exceeded (emission waits for a free slot).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    static constexpr int MaxParticlesLimit = 10000;

    enum class Space { Local, World };
    enum class Blend { Alpha, Additive };
    // A value drawn uniformly between two ends, both included.
    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 0;
    };
    struct SizeKey {
        float time = 0;  // 0 at birth, 1 at death
        float factor = 1;  // times the particle's start size
    };
    struct Particle {
        Vector3 position{0};  // metres, in the simulation space
        Vector3 velocity{0};  // metres per second, in the simulation space
        float age = 0, lifetime = 1;  // seconds
        float size = 0.1f;            // start diameter, metres
    };

    // Designer-set.
    int maxParticles = 100;
    float duration = 1;  // seconds of one emission cycle
    bool loop = false;
    bool playOnAwake = true;  // plays each time it is enabled
    float startDelay = 0;     // seconds before the first cycle
    Range lifetime{1, 1};     // seconds
    Range speed{1, 1};        // metres per second
    Range size{0.1f, 0.1f};   // diameter, metres
    Vector3 direction{0, 1, 0};  // centre of the emission cone, in the emitter's space
    float coneAngle = 25;        // degrees from the direction: 0 a ray, 90 a hemisphere, 180 a sphere
    float radius = 0;            // metres: particles start anywhere within this ball
    Vector3 gravity{0, 0, 0};    // metres per second squared, world axes
    float drag = 0;              // per second: the speed decays as exp(-drag t)
    float rate = 0;              // particles per second during a cycle
    std::vector<Burst> bursts;   // sorted by time
    std::vector<SizeKey> sizeOverLife;  // linear; empty keeps the start size
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};  // linear over life
    Space space = Space::Local;
    Blend blend = Blend::Alpha;
    bool destroyWhenDone = false;  // destroys its object once played out (spawned effects)
    std::uint32_t seed = 0;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    // Starts a cycle (from the start when it was stopped; a playing system goes on).
    void Play();
    // Ends emission; the live particles run out their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emits `count` particles now (as many as the pool holds).
    void Emit(int count);

    bool IsPlaying() const { return _playing; }
    // Emitting, or with particles alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }
    std::size_t PoolCapacity() const { return _particles.capacity(); }

    // How a particle looks at a fraction of its life (0 to 1).
    float SizeFactor(float lifeFraction) const;
    Color ColorAt(float lifeFraction) const;
    // From the simulation space to the world: the emitter's matrix in local space, else identity.
    Matrix4 SimulationToWorld() const;

    // Moves the system on by `seconds` of game time; the particle world calls it once per frame.
    void Simulate(float seconds);

    // The enabled systems of the current Runtime, in simulation order (empty without a Runtime).
    static const std::vector<ParticleSystem*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn();
    void Reseed();

    std::vector<Particle> _particles;
    Random _random;
    bool _playing = false, _emitting = false, _seeded = false;
    double _time = 0;  // seconds into the current cycle, the delay included
    float _emitDebt = 0;  // particles owed by the rate, fractions carried to the next frame
    std::size_t _nextBurst = 0;
};

}  // namespace Engine
