// The swarm's movement: nothing before Start, path following at the tuned speed (slower on a boss
// level) up to the path's end, finger steering without jumps or hidden overshoot, the glide past
// the goal, and the wait before the net flight.
#include "engine/tween/Tweens.h"
#include "tests/game/SwarmFixture.h"

namespace {

using namespace SwarmTest;

struct PlayerLocomotionTest : SwarmFixture {
    static constexpr float CourseLength = 100;
    static constexpr float Speed = 10;           // units per second: 0.2 a fixed step
    static constexpr float Sensitivity = 0.01f;  // world units per pixel
    static constexpr float Limit = 4;            // steering within +-2
    static constexpr float Overrun = 6;
    static constexpr float Height = 1.5f;

    PlayerLocomotionTest() {
        SetSpeed(Speed);
        PlayData::Instance().PlayingLevel = 1;
        course = &MakeStraightCourse(CourseLength);
        s = MakeSwarm();
        s.body->GetTransform().SetPosition(Vector3(0, Height, -5));
        s.locomotion->sensitivity = Sensitivity;
        s.locomotion->limit = Limit;
        s.locomotion->overrun = Overrun;
    }
    Vector3 Body() const { return s.body->GetTransform().Position(); }
    float SteeringX() const { return s.steering->GetTransform().LocalPosition().x; }
    static float Progress() { return PlayData::Instance().Progress(); }

    CoursePath* course;
    Swarm s;
};

TEST_F(PlayerLocomotionTest, NothingMovesBeforeStart) {
    Finger(true, 100);
    Steps(5);
    Finger(true, 300, 50);
    Steps(5);
    EXPECT_EQ(Body(), Vector3(0, Height, -5));
    EXPECT_EQ(SteeringX(), 0);
    EXPECT_EQ(Progress(), 0);
    EXPECT_FALSE(s.locomotion->IsMovable());
}

TEST_F(PlayerLocomotionTest, FollowsThePathAtTheTunedSpeedAtItsStartHeightAndStaysAtItsEnd) {
    Steps(1);
    Publish(GameEvent::Start);
    EXPECT_TRUE(s.locomotion->IsMovable());
    Steps(10);  // 10 fixed steps of 0.2 units
    EXPECT_NEAR(s.locomotion->Distance(), 2, 1e-4f);
    EXPECT_NEAR(Body().z, 2, 1e-3f);
    EXPECT_EQ(Body().y, Height) << "the height at start, not the path's";
    EXPECT_NEAR(Progress(), 0.02f, 1e-5f);

    s.locomotion->SetIsMovable(false);  // an obstacle's hold pauses it
    Steps(10);
    EXPECT_NEAR(Body().z, 2, 1e-3f);
    s.locomotion->SetIsMovable(true);

    Steps(600);  // 120 units: past the end
    EXPECT_NEAR(Body().z, CourseLength, 1e-3f);
    EXPECT_EQ(Progress(), 1);
    Steps(10);
    EXPECT_NEAR(Body().z, CourseLength, 1e-3f) << "kept at the end";
    EXPECT_EQ(Progress(), 1);
}

TEST_F(PlayerLocomotionTest, ABossLevelIsCoveredAtThreeQuartersOfTheSpeed) {
    struct Case {
        int level;
        float distance;  // after 50 fixed steps of 0.2 units at full speed
    };
    // Five levels an area; the last of each area is the boss level.
    for (const Case c : {Case{1, 10}, Case{4, 10}, Case{5, 7.5f}, Case{10, 7.5f}, Case{11, 10}}) {
        PlayData::Instance().PlayingLevel = c.level;
        const float before = s.locomotion->Distance();
        const float progress = Progress();
        s.locomotion->MoveForward(course->Path(), Height);  // one step, as the physics step runs it
        for (int i = 1; i < 50; ++i)
            s.locomotion->MoveForward(course->Path(), Height);
        EXPECT_NEAR(s.locomotion->Distance() - before, c.distance, 1e-3f) << "level " << c.level;
        EXPECT_NEAR(Progress() - progress, c.distance / CourseLength, 1e-5f) << "level " << c.level;
    }
}

TEST_F(PlayerLocomotionTest, SteeringFollowsTheFingerSidewaysWithoutJumpsOrHiddenOvershoot) {
    Finger(false, 100);
    Frames(1);
    Publish(GameEvent::Start);  // remembers x = 100
    Finger(true, 400, 10);      // a touch that begins here does not jump the swarm
    Frames(1);
    EXPECT_EQ(SteeringX(), 0);
    Finger(true, 450, 300);  // 50 px right; vertical movement does nothing
    Frames(1);
    EXPECT_NEAR(SteeringX(), 0.5f, 1e-5f);
    EXPECT_EQ(s.steering->GetTransform().LocalPosition().y, 0);
    EXPECT_EQ(s.steering->GetTransform().LocalPosition().z, 0);

    Finger(true, 2000, 300);  // far past the edge
    Frames(1);
    EXPECT_FLOAT_EQ(SteeringX(), Limit * 0.5f);
    Finger(true, 1990, 300);  // 10 px back moves at once
    Frames(1);
    EXPECT_NEAR(SteeringX(), Limit * 0.5f - 0.1f, 1e-5f);
    Finger(true, -5000, 300);
    Frames(1);
    EXPECT_FLOAT_EQ(SteeringX(), -Limit * 0.5f);

    Finger(false, -5000);  // released: the next touch starts afresh wherever it lands
    Frames(1);
    Finger(true, 800);
    Frames(1);
    EXPECT_FLOAT_EQ(SteeringX(), -Limit * 0.5f);
    Finger(true, 830);
    Frames(1);
    EXPECT_NEAR(SteeringX(), -Limit * 0.5f + 0.3f, 1e-5f);
}

// The keys and the stick steer as a moving finger would: by the finger's pixels per second of game
// time through the same sensitivity, within the same range, beside a finger held still, and not at
// all while the game time stands still.
TEST_F(PlayerLocomotionTest, TheSteeringAxisMovesLikeAFingerWithinTheSameRange) {
    Input& input = Input::Current();
    Finger(false, 100);
    Frames(1);
    Publish(GameEvent::Start);
    input.SetSteer(1);
    Frames(1);
    const float perFrame = PlayerLocomotion::SteerPixelsPerSecond * Sensitivity / 60;
    EXPECT_NEAR(SteeringX(), perFrame, 1e-5f);
    Frames(600);
    EXPECT_FLOAT_EQ(SteeringX(), Limit * 0.5f) << "held on, it stops at the finger's edge";
    input.SetSteer(-0.5f);
    Frames(1);
    EXPECT_NEAR(SteeringX(), Limit * 0.5f - perFrame * 0.5f, 1e-5f);

    Finger(true, 300);  // a finger held still adds nothing, the keys still steer
    Frames(2);
    EXPECT_NEAR(SteeringX(), Limit * 0.5f - perFrame * 1.5f, 1e-5f);

    Time::SetTimeScale(0);  // the pause menu over the run
    const float paused = SteeringX();
    Finger(true, 900);
    Frames(5);
    EXPECT_EQ(SteeringX(), paused) << "neither the keys nor the finger move a paused swarm";
    Time::SetTimeScale(1);
    input.SetSteer(0);
    Frames(1);
    EXPECT_EQ(SteeringX(), paused) << "the finger's move while paused is not caught up afterwards";
}

TEST_F(PlayerLocomotionTest, AtTheGoalTheSteeringRecentresWhileTheSwarmGlidesOnOverTheSameTime) {
    s.body->GetTransform().SetEulerAngles(
        Vector3(0, 90, 0));  // the glide goes along the body's own forward (+x)
    Finger(true, 0);
    Steps(1);
    Publish(GameEvent::Start);
    Finger(true, 150);
    Steps(5);
    ASSERT_NEAR(SteeringX(), 1.5f, 1e-5f);
    const Vector3 atGoal = Body();

    Publish(GameEvent::Goal);
    EXPECT_FALSE(s.locomotion->IsMovable());
    EXPECT_EQ(Progress(), 1);
    Finger(true, 400);  // steering and path following have ended
    Steps(20);          // 0.4 s: both halfway along their curves
    EXPECT_GT(SteeringX(), 0.01f);
    EXPECT_LT(SteeringX(), 1.49f);
    EXPECT_GT(Body().x, atGoal.x + 0.01f);
    EXPECT_LT(Body().x, atGoal.x + Overrun - 0.01f);
    Steps(20);  // 0.8 s
    EXPECT_EQ(SteeringX(), 0);
    EXPECT_NEAR(glm::length(Body() - (atGoal + Vector3(Overrun, 0, 0))), 0, 1e-4f);
    Steps(30);
    EXPECT_NEAR(glm::length(Body() - (atGoal + Vector3(Overrun, 0, 0))), 0, 1e-4f) << "and stays";
    EXPECT_EQ(SteeringX(), 0);
    EXPECT_EQ(Progress(), 1);
}

TEST_F(PlayerLocomotionTest, RecentringWaitsForTheSwarmToBeHeld) {
    Finger(true, 0);
    Steps(1);
    Publish(GameEvent::Start);
    Finger(true, 100);
    Steps(1);
    ASSERT_NEAR(SteeringX(), 1, 1e-5f);

    s.locomotion->ResetHorizontalLocomotion(0.5f);  // still movable: nothing
    Steps(30);
    EXPECT_NEAR(SteeringX(), 1, 1e-5f);

    s.locomotion->SetIsMovable(false);
    s.locomotion->ResetHorizontalLocomotion(0.5f);
    Steps(24);
    EXPECT_GT(SteeringX(), 0);
    Steps(1);
    EXPECT_EQ(SteeringX(), 0);
}

TEST_F(PlayerLocomotionTest, TheNetStageLetsTheSwarmMoveOnlyAfterItsWaitAndNeedsANetToFlyAt) {
    Steps(1);
    Publish(GameEvent::Start);
    Steps(5);
    Publish(GameEvent::Goal);
    Steps(45);  // past the glide
    const Vector3 afterGlide = Body();

    Publish(GameEvent::MultiplierStart);
    Frames(41);  // 0.683 s
    EXPECT_FALSE(s.locomotion->IsMovable());
    Frames(2);  // 0.717 s
    EXPECT_TRUE(s.locomotion->IsMovable());
    Steps(20);  // no net manager in the scene: no current net, no flight
    EXPECT_EQ(Body(), afterGlide);
    EXPECT_EQ(Progress(), 1) << "path following ended at the goal for good";
}

TEST_F(PlayerLocomotionTest, TheNetFlightGoesStraightAtTheTargetAtItsSpeed) {
    s.locomotion->multiplierSpeed = 5;  // 0.1 units a fixed step
    GameObject& net = GameObject::Create("Net");
    net.GetTransform().SetPosition(Vector3(4, Height, -2));  // 4 right and 3 ahead of the swarm: 5 away
    s.locomotion->AttackMultiplier(net.GetTransform());
    const Vector3 moved = Body() - Vector3(0, Height, -5);
    EXPECT_NEAR(moved.x, 0.08f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.06f, 1e-5f);
    EXPECT_NEAR(moved.y, 0, 1e-6f);
}

}  // namespace
