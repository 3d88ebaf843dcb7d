// The hazards' moving parts: a body's own gravity, the frog tongue's box following the tongue, and
// spike balls started out of step.
#include "engine/anim/Animator.h"
#include "game/CustomGravity.h"
#include "game/FlogTongueCollider.h"
#include "game/SpikeBallAnimation.h"
#include "tests/game/CourseFixture.h"

namespace {

using namespace CourseTest;

using ObstaclePartsTest = CourseFixture;

// Masses of 1 and 10 must both reach -2 after one second, which makes the pull an acceleration.
// Were it a force, the heavy piece would only reach -0.2.
TEST_F(ObstaclePartsTest, CustomGravityPullsEveryBodyBelowAlikeWhateverItsMass) {
    GameObject& root = GameObject::Create("Debris");
    // Added while the root has no children, so the component has to find the bodies later than its
    // own creation.
    root.AddComponent<CustomGravity>(Vector3(0, -2, 0));
    std::vector<Rigidbody*> bodies;
    for (float mass : {1.0f, 10.0f}) {
        GameObject& piece = GameObject::Create("Piece", &root.GetTransform());
        piece.GetTransform().SetLocalPosition({3 * mass, 0, 0});  // apart: they must not collide
        piece.AddComponent<BoxCollider>();
        auto& body = piece.AddComponent<Rigidbody>();
        body.SetMass(mass);
        bodies.push_back(&body);
    }
    Step(50);  // 1 s of fixed steps
    for (Rigidbody* body : bodies) {
        // Left on, the world's gravity would add to the -2 of the component.
        EXPECT_FALSE(body->UseGravity()) << "the world's gravity is off for it";
        // One step adds 2 * 0.02 = 0.04, so the tolerance of 0.05 allows for one step more or
        // less.
        EXPECT_NEAR(body->Velocity().y, -2.0f, 0.05f) << body->Mass();
        EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f);
    }
}

TEST_F(ObstaclePartsTest, TheTongueBoxSpansMouthToTipAsTheTongueMoves) {
    GameObject& frog = GameObject::Create("Frog");
    // Off the origin, so that mixing up local and world space would put the box 5 m away from the
    // expected middle.
    frog.GetTransform().SetPosition({5, 0, 0});
    GameObject& mouth = GameObject::Create("Mouth", &frog.GetTransform());
    mouth.GetTransform().SetLocalPosition({0, 1, 0});
    GameObject& tip = GameObject::Create("Tip", &frog.GetTransform());
    GameObject& tongue =
        Trigger("Tongue", "Gimmick", {0, 1, 0}, Vector3(0.5f, 0.4f, 1), &frog.GetTransform());
    auto& follow = tongue.AddComponent<FlogTongueCollider>();
    auto* box = tongue.GetComponent<BoxCollider>();
    follow.collider = box;
    follow.from = &mouth;
    follow.to = &tip;

    // Measured from the mouth at local (0, 1, 0). The last tip, (0, 4, 4), is offset by (0, 3, 4):
    // length 5 and direction (0, 0.6, 0.8).
    struct Case {
        Vector3 tipLocal;
        Vector3 forward;
        float length;
    };
    for (const Case& c : {Case{{0, 1, 4}, {0, 0, 1}, 4}, Case{{-3, 1, 0}, {-1, 0, 0}, 3},
                          Case{{0, 4, 4}, {0, 0.6f, 0.8f}, 5}}) {
        tip.GetTransform().SetLocalPosition(c.tipLocal);
        Step();
        const Transform& t = tongue.GetTransform();
        EXPECT_NEAR(glm::distance(t.Forward(), c.forward), 0, 1e-4f);
        // Only the depth follows the tongue; width and height keep the values given to the
        // trigger.
        EXPECT_FLOAT_EQ(box->Size().x, 0.5f);
        EXPECT_FLOAT_EQ(box->Size().y, 0.4f);
        EXPECT_NEAR(box->Size().z, c.length, 1e-4f);
        const Vector3 middle = (mouth.GetTransform().Position() + tip.GetTransform().Position()) * 0.5f;
        // Compared in world space, so it holds wherever the tongue's own origin lies. For the
        // first tip the middle is (5, 1, 2).
        EXPECT_NEAR(glm::distance(t.TransformPoint(box->Center()), middle), 0, 1e-4f);
    }
}

TEST_F(ObstaclePartsTest, ASpikeBallStartsAtItsPhaseAndSpeed) {
    GameObject& ball = GameObject::Create("Spikes");
    auto& animator = ball.AddComponent<Animator>();
    animator.AddState("Roll", 2, true);
    auto& spikes = ball.AddComponent<SpikeBallAnimation>();
    spikes.animator = &animator;
    // Set after AddComponent but before the first frame, which is when they have to be read.
    spikes.startTime = 0.25f;
    spikes.speed = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(animator.Speed(), 2);
    // Normalized time counts in lengths of the state, so the 2/60 s played in one frame at double
    // speed adds 1/60 of the 2 s state, giving about 0.267.
    const AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(state.IsName("Roll"));
    // Started at a quarter, then one frame at double speed: 2/60 s of a 2 s state.
    EXPECT_NEAR(state.normalizedTime, 0.25f + (2.0f / 60.0f) / 2.0f, 1e-4f);
}

}  // namespace
