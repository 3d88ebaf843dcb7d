// The run's random source: repeatable from a seed, and the ranges the game draws from.
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"

using Engine::Random;

// One mismatch in 100 draws is enough for seeds 42 and 43 to count as different; any single draw
// may still agree by chance.
TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.Next();
        EXPECT_EQ(x, b.Next());
        differs |= x != c.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Five values are possible, -2 to 2, and 2000 draws leave practically no chance that one
        // is missed.
        const int v = r.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u) << "every value of the range comes up";
    // Empty and reversed ranges both give the first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random r(9);
    // Both start at the opposite end, so the first draw replaces them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}
