// Particle systems: the same seed gives the same particles, the pool is never exceeded and its
// slots are reused, bursts repeat with each cycle, and a spawned effect removes itself once done.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/render/ParticleSystem.h"

using namespace Engine;

namespace {

// A busy looping effect that tests copy and then adjust. Ranges for lifetime, speed and size, plus
// a cone and a radius, give the random draws many places to show. At 30 births a second and at
// most 0.9 seconds of life, about 27 are alive at once, so the pool of 40 does not limit them.
ParticleSystem Settings(std::uint32_t seed) {
    ParticleSystem s;
    s.seed = seed;
    s.maxParticles = 40;
    s.duration = 1;
    s.loop = true;
    s.rate = 30;
    s.lifetime = {0.3f, 0.9f};
    s.speed = {1, 4};
    s.size = {0.1f, 0.3f};
    s.coneAngle = 40;
    s.radius = 0.5f;
    s.gravity = {0, -9.81f, 0};
    s.drag = 0.5f;
    s.space = ParticleSystem::Space::World;
    return s;
}

// Runs one effect in a Runtime of its own and returns copies of its particles, because the system
// ends with the Runtime when this function returns. seed belongs to the effect, runSeed to the
// whole run, and the latter has to be in the options before the Runtime is made.
std::vector<ParticleSystem::Particle> Simulated(std::uint32_t seed, std::uint64_t runSeed, int frames) {
    RuntimeOptions options;
    options.seed = runSeed;
    Runtime rt(options);
    GameObject& o = GameObject::Create("Effect");
    o.GetTransform().SetPosition({3, 1, 2});
    auto& system = o.AddComponent<ParticleSystem>(Settings(seed));
    rt.RunFrames(frames);
    return {system.Particles().begin(), system.Particles().end()};
}

// Compares floats exactly, with no tolerance: a repeated run must do the very same arithmetic. The
// size check comes first because the loop indexes both lists by the length of a.
bool Same(const std::vector<ParticleSystem::Particle>& a, const std::vector<ParticleSystem::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].age != b[i].age ||
            a[i].size != b[i].size)
            return false;
    return true;
}

}  // namespace

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    const auto first = Simulated(7, 1, 45);
    // Two empty lists would count as the same, so the comparisons below mean something only if
    // particles exist.
    ASSERT_GT(first.size(), 5u);
    EXPECT_TRUE(Same(first, Simulated(7, 1, 45)));
    EXPECT_TRUE(Same(first, Simulated(7, 99, 45))) << "an own seed ignores the run's seed";
    EXPECT_FALSE(Same(first, Simulated(8, 1, 45)));
    // Without an own seed, the run's seed decides.
    EXPECT_TRUE(Same(Simulated(0, 5, 45), Simulated(0, 5, 45)));
    // Guards against the run's seed being ignored, which the line above would not notice.
    EXPECT_FALSE(Same(Simulated(0, 5, 45), Simulated(0, 6, 45)));
}

TEST(ParticleSystemTest, AnEffectDoesNotShiftTheGamesOwnRandomDraws) {
    // Returns the next number of the run's generator after 30 frames. Had the effect taken even
    // one draw from it, the sequence would have moved on and the two results would differ.
    // Settings(0) is used because that is the case where the particles depend on the run's seed.
    auto draws = [](bool withEffect) {
        RuntimeOptions options;
        options.seed = 3;
        Runtime rt(options);
        if (withEffect) GameObject::Create("Effect").AddComponent<ParticleSystem>(Settings(0));
        rt.RunFrames(30);
        return rt.Rng().Next();
    };
    EXPECT_EQ(draws(true), draws(false));
}

TEST(ParticleSystemTest, ThePoolIsNeverExceededAndDeadParticlesFreeTheirSlots) {
    Runtime rt;
    ParticleSystem settings = Settings(11);
    settings.maxParticles = 8;
    // At sixty frames a second this is 10 births a frame, so the 8 slots are full after the first.
    settings.rate = 600;  // far more than the pool holds
    settings.lifetime = {0.5f, 0.5f};
    auto& system = GameObject::Create("Effect").AddComponent<ParticleSystem>(settings);
    rt.RunFrames(1);
    const std::size_t capacity = system.PoolCapacity();
    EXPECT_EQ(system.ParticleCount(), 8);
    EXPECT_EQ(capacity, 8u);
    int most = 0;
    // Two seconds, four lifetimes of 0.5, so the slots are refilled several times over.
    for (int i = 0; i < 120; ++i) {
        rt.RunFrames(1);
        most = std::max(most, system.ParticleCount());
        EXPECT_EQ(system.PoolCapacity(), capacity) << "the pool is made once";
    }
    EXPECT_EQ(most, 8);
    // The first eight died at half a second and new ones took their places.
    for (const ParticleSystem::Particle& p : system.Particles()) EXPECT_LT(p.age, 0.5f);

    system.Stop();
    // 40 frames are about 0.67 seconds, longer than the 0.5 the youngest particle has left.
    rt.RunFrames(40);
    EXPECT_EQ(system.ParticleCount(), 0) << "stopped: the live ones run out, none are born";
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystemTest, BurstsComeBackWithEachCycleAndASpentEffectDestroysItself) {
    Runtime rt;
    ParticleSystem settings = Settings(5);
    settings.rate = 0;
    settings.bursts = {{0, 10}, {0.5f, 4}};
    // Shorter than the gap between bursts, so each count below shows one burst alone: 10 at the
    // start, 4 just after 0.5 seconds, and 10 again just after 1 second. A life over 0.5 would mix
    // them.
    settings.lifetime = {0.2f, 0.2f};
    settings.duration = 1;
    settings.loop = true;
    GameObject& looping = GameObject::Create("Loop");
    auto& system = looping.AddComponent<ParticleSystem>(settings);
    rt.RunFrames(1);
    EXPECT_EQ(system.ParticleCount(), 10);
    rt.RunFrames(30);
    EXPECT_EQ(system.ParticleCount(), 4);
    rt.RunFrames(30);
    EXPECT_EQ(system.ParticleCount(), 10) << "the second cycle bursts again";

    settings.loop = false;
    settings.destroyWhenDone = true;
    GameObject& once = GameObject::Create("Once");
    // A handle rather than the reference, because the object is expected to be destroyed and the
    // reference must not be used after that.
    const Handle<GameObject> handle(&once);
    once.AddComponent<ParticleSystem>(settings);
    // One and a half seconds, past the duration of 1; the last burst, born at 0.5, has died by
    // about 0.7.
    rt.RunFrames(90);
    EXPECT_FALSE(handle.Get()) << "played out: gone";
}

TEST(ParticleSystemTest, SwitchedOffItShowsNothingAndPlaysAfreshWhenSwitchedOn) {
    Runtime rt;
    ParticleSystem settings = Settings(5);
    settings.rate = 0;
    settings.loop = false;
    settings.bursts = {{0, 6}};
    GameObject& o = GameObject::Create("Spray");
    auto& system = o.AddComponent<ParticleSystem>(settings);
    rt.RunFrames(2);
    EXPECT_EQ(system.ParticleCount(), 6);
    o.SetActive(false);
    // Checked with no frame in between: switching off clears the particles at once.
    EXPECT_EQ(system.ParticleCount(), 0);
    // Two seconds off outlast both the duration of 1 and the longest life of 0.9. Six particles
    // afterwards therefore come from a new start, not from the old play carrying on.
    rt.RunFrames(120);
    o.SetActive(true);
    rt.RunFrames(1);
    EXPECT_EQ(system.ParticleCount(), 6);
}
