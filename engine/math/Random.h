// Random: the one seeded random source of a run (PCG32), so that a seed repeats a run exactly on
// every machine. Not thread-safe and not for secrets. Reach the run's source through Current().
#pragma once

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    static Random& Current();

    void Seed(std::uint64_t seed) {
        _state = 0;
        Next();
        _state += seed;
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = _state;
        _state = old * 6364136223846793005ULL + Increment;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // A float in [min, max], both ends included.
    float Range(float min, float max) {
        const double unit = static_cast<double>(Next()) / 4294967295.0;
        return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    }
    // An int in [min, max): the upper bound is excluded. Returns min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
    }
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    static constexpr std::uint64_t Increment = 1442695040888963407ULL;
    std::uint64_t _state = 0;
};

}  // namespace Engine
