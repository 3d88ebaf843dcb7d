// The quick box overlap against Bullet's box-box test: the same answer on every pose, touching,
// nested, rotated, flat and far from the origin, and a quick answer on the ordinary ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxOverlap.h"

using namespace Engine;
using namespace Engine::Physics;

namespace {

BoxPose Pose(const Vector3& centre, const Quaternion& rotation, const Vector3& half) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    BoxPose p;
    for (int i = 0; i < 3; ++i) {
        p.origin[i] = centre[i];
        p.half[i] = half[i];
        // The indices swap because m[k] is a column. Copied straight across, the matrix would be
        // transposed, which for a rotation is its inverse: boxes would turn the wrong way while
        // unrotated poses still looked right.
        for (int k = 0; k < 3; ++k) p.basis[i][k] = m[k][i];  // glm is column-major
    }
    return p;
}

// Angles are in degrees, as the calls with 45 and 360 use them.
Quaternion Turn(float x, float y, float z) {
    return Math::Euler(Vector3(x, y, z));
}

struct Case {
    const char* what;
    BoxPose a, b;
};

// Checks one pair both ways round; returns whether the quick test settled both.
bool Agrees(const BoxPose& a, const BoxPose& b, const std::string& what) {
    bool settled = true;
    // Pairs of pointers, so the poses are not copied. Swapping the boxes changes which one is
    // taken as the first, and the answer must not depend on that.
    for (const auto& [first, second] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const bool bullet = BulletBoxOverlap(*first, *second);
        const Overlap quick = QuickBoxOverlap(*first, *second);
        // Unsure is an allowed answer, not a failure; only a definite Yes or No has to match
        // Bullet.
        if (quick != Overlap::Unsure) {
            EXPECT_EQ(quick == Overlap::Yes, bullet) << what;
        }
        // Checked for Unsure too, since the full test still owes the right answer there.
        EXPECT_EQ(BoxesOverlap(*first, *second), bullet) << what;
        // One unsure order is enough to make the pair count as unsettled.
        settled = settled && quick != Overlap::Unsure;
    }
    return settled;
}

}  // namespace

TEST(BoxOverlapTest, AgreesWithBulletOnEdgePoses) {
    const Quaternion none = Math::Identity();
    const Vector3 unit(0.5f, 0.5f, 0.5f);
    // Distances are picked around the exact limit. Unit boxes with parallel sides touch at a
    // centre distance of 0.5 + 0.5 = 1. Turned by 45 degrees, a unit box reaches 0.7071 towards
    // its edge, so two crossed edges meet at 1.4142 and 1.4143 is just apart. Zero half sizes
    // stand for a flat box and a point.
    const std::vector<Case> cases = {
        {"apart", Pose({0, 0, 0}, none, unit), Pose({2, 0, 0}, none, unit)},
        {"faces touching", Pose({0, 0, 0}, none, unit), Pose({1, 0, 0}, none, unit)},
        {"a hair apart", Pose({0, 0, 0}, none, unit), Pose({1.000001f, 0, 0}, none, unit)},
        {"a hair into each other", Pose({0, 0, 0}, none, unit), Pose({0.999999f, 0, 0}, none, unit)},
        {"overlapping", Pose({0, 0, 0}, none, unit), Pose({0.6f, 0.3f, -0.2f}, none, unit)},
        {"the same box", Pose({0, 0, 0}, none, unit), Pose({0, 0, 0}, none, unit)},
        {"nested", Pose({0, 0, 0}, none, Vector3(3, 2, 4)), Pose({0.5f, -0.2f, 1}, Turn(10, 20, 30), unit)},
        {"nested, same centre, turned", Pose({0, 0, 0}, none, Vector3(3, 3, 3)),
         Pose({0, 0, 0}, Turn(0, 45, 0), unit)},
        {"edges crossing", Pose({0, 0, 0}, Turn(45, 0, 0), unit), Pose({0, 0.9f, 0}, Turn(0, 0, 45), unit)},
        {"edges just apart", Pose({0, 0, 0}, Turn(45, 0, 0), unit),
         Pose({0, 1.4143f, 0}, Turn(0, 0, 45), unit)},
        {"corner into a face", Pose({0, 0, 0}, none, unit), Pose({0, 1.3f, 0}, Turn(45, 0, 35.264f), unit)},
        {"turned about y, touching", Pose({0, 0, 0}, Turn(0, 45, 0), unit),
         Pose({0.70710678f + 0.5f, 0, 0}, none, unit)},
        {"long slab across a small box", Pose({0, 0, 0}, Turn(0, 30, 0), Vector3(10, 0.05f, 0.5f)),
         Pose({2, 0, 1}, none, Vector3(0.3f, 0.3f, 0.3f))},
        {"flat box on a face", Pose({0, 0, 0}, none, unit), Pose({0, 0.5f, 0}, none, Vector3(0.5f, 0, 0.5f))},
        {"a point box inside", Pose({0, 0, 0}, none, unit), Pose({0.1f, 0.1f, 0.1f}, none, Vector3(0, 0, 0))},
        {"far from the origin", Pose({1000, 20, 5000}, Turn(0, 15, 0), Vector3(1.5f, 1, 0.25f)),
         Pose({1001.2f, 20.5f, 5000.1f}, Turn(0, -20, 0), Vector3(0.2f, 0.2f, 0.2f))},
        {"far and touching", Pose({1000, 20, 5000}, none, unit), Pose({1001, 20, 5000}, none, unit)},
        {"scaled large", Pose({0, 0, 0}, Turn(5, 10, 15), Vector3(50, 40, 30)),
         Pose({60, 0, 0}, Turn(-5, 0, 0), Vector3(20, 20, 20))},
    };
    // The returned value is dropped on purpose: these poses sit at the limit, so the quick test
    // may leave them unsure, and only a wrong answer fails.
    for (const Case& c : cases) Agrees(c.a, c.b, c.what);
}

// Random pairs around touching: sizes from flat to long, any rotation or a right-angle one, the
// second box set at a random distance about where the two would meet.
TEST(BoxOverlapTest, AgreesWithBulletOnRandomPoses) {
    // A fixed seed repeats the same pairs from run to run, so the number in a failure message can
    // be found again.
    Random random(20261225);
    // Drawn per side: 5% are exactly 0, 15% thin, the rest ordinary. With three sides, about one
    // box in seven (1 - 0.95³) has at least one flat side.
    const auto size = [&] {
        const float r = random.Value();
        if (r < 0.05f) return 0.0f;
        return r < 0.2f ? random.Range(0.01f, 0.1f) : random.Range(0.1f, 5.0f);
    };
    // Identity and quarter turns leave the axes of two boxes parallel, where cross products of
    // their edges vanish and an edge-against-edge check has no usable axis.
    const auto rotation = [&] {
        switch (random.Range(0, 4)) {
        case 0: return Math::Identity();
        case 1: return Turn(0, 90.0f * static_cast<float>(random.Range(0, 4)), 0);
        case 2: return Turn(0, random.Range(0.0f, 360.0f), 0);
        default: return Turn(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f));
        }
    };
    constexpr int Pairs = 20000;
    int settled = 0;
    for (int n = 0; n < Pairs; ++n) {
        const Vector3 halfA(size(), size(), size()), halfB(size(), size(), size());
        // Far out, floats are coarse: near 2000 neighbouring values lie about 0.0001 apart, so
        // rounding of the centres matters much more than at the origin.
        const Vector3 base = random.Value() < 0.3f ? Vector3(random.Range(-2000.0f, 2000.0f), 0, 0) : Vector3(0);
        Vector3 direction(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        // The comma keeps both assignments under the if. The result is a direction along one world
        // axis, as in a face-to-face meeting.
        if (random.Value() < 0.3f) direction = Vector3(0, 0, 0), direction[random.Range(0, 3)] = 1;
        // Normalizing a vector of nearly no length would give useless or NaN coordinates, so such
        // a draw is replaced.
        if (glm::length(direction) < 1e-3f) direction = Vector3(1, 0, 0);
        direction = glm::normalize(direction);
        const float reach = glm::length(halfA) + glm::length(halfB);
        // reach is the sum of the half diagonals, beyond which no rotation can make the boxes
        // meet; drawing up to 1.2 of it keeps some sure misses in the mix. The other choice,
        // halfA.x + halfB.x, is exact face contact when both boxes are unrotated and the direction
        // is x.
        const float distance = random.Value() < 0.2f ? halfA.x + halfB.x : random.Range(0.0f, 1.2f) * reach;
        const BoxPose a = Pose(base, rotation(), halfA);
        const BoxPose b = Pose(base + direction * distance, rotation(), halfB);
        settled += Agrees(a, b, "random pair " + std::to_string(n)) ? 1 : 0;
    }
    // Only poses within rounding of a decision are left to Bullet.
    EXPECT_GT(settled, Pairs * 9 / 10);
}
