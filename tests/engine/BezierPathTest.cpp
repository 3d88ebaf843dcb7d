// The course path: length, and points spaced evenly by arc length.
#include <gtest/gtest.h>

#include "engine/path/BezierPath.h"

using namespace Engine;

namespace {
// A straight segment from a to b with uneven handles: parameter u is far from arc length there.
BezierPath Straight(Vector3 a, Vector3 b) {
    return BezierPath({a, a + (b - a) * 0.05f, a + (b - a) * 0.1f, b});
}
}  // namespace

TEST(BezierPathTest, StraightLineIsWalkedByDistance) {
    const BezierPath path = Straight({0, 0, 0}, {0, 0, 100});
    EXPECT_NEAR(path.Length(), 100.0f, 1e-3f);
    for (float f : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(path.PointAtFraction(f).z, 100 * f, 0.05f) << f;
    EXPECT_EQ(path.PointAtFraction(-1), Vector3(0, 0, 0));
    EXPECT_NEAR(path.PointAtFraction(2).z, 100.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(path.TangentAtFraction(0.5f), Vector3(0, 0, 1)), 0, 1e-4f);
}

TEST(BezierPathTest, SeveralSegmentsJoinAndQuarterCircleHasItsLength) {
    // Two segments: a straight run, then a quarter circle of radius 10 (standard handle length).
    const float k = 0.5522847f * 10;
    const BezierPath path({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30},
                           {0, 0, 30 + k}, {10 - k, 0, 40}, {10, 0, 40}});
    EXPECT_EQ(path.SegmentCount(), 2);
    const float quarter = 3.14159265f * 10 / 2;
    EXPECT_NEAR(path.Length(), 30 + quarter, 0.01f);
    const float atJoin = 30 / path.Length();
    EXPECT_NEAR(glm::distance(path.PointAtFraction(atJoin), Vector3(0, 0, 30)), 0, 0.02f);
    EXPECT_NEAR(glm::distance(path.PointAtFraction(1), Vector3(10, 0, 40)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(path.TangentAtFraction(1), Vector3(1, 0, 0)), 0, 1e-3f);
    // Equal steps of fraction are equal distances along the curve.
    const int steps = 50;
    for (int i = 0; i < steps; ++i) {
        const float chord = glm::distance(path.PointAtFraction(float(i) / steps), path.PointAtFraction(float(i + 1) / steps));
        EXPECT_NEAR(chord, path.Length() / steps, 0.02f) << i;
    }
}

TEST(BezierPathTest, DegeneratePathsHaveNoLength) {
    EXPECT_EQ(BezierPath().Length(), 0.0f);
    EXPECT_EQ(BezierPath().PointAtFraction(0.5f), Vector3(0));
    const BezierPath two({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(two.SegmentCount(), 0);
    EXPECT_EQ(two.PointAtFraction(0.5f), Vector3(1, 2, 3));
    const BezierPath still({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(still.Length(), 0.0f);
    EXPECT_EQ(still.PointAtFraction(0.7f), Vector3(1, 1, 1));
}
