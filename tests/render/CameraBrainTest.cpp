// The camera rig: the real camera takes the highest-priority live shot (the latest enabled among
// equals), follows its target at the offset with damping, and eases from one shot to the next.
// Headless, through the real frame loop.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraFollowBody.h"
#include "engine/render/VirtualCamera.h"

using namespace Engine;

namespace {

constexpr float Frame = Runtime::HeadlessFrameSeconds;

struct CameraBrainTest : ::testing::Test {
    Runtime runtime;
    Camera* eye = nullptr;

    CameraBrainTest() {
        GameObject& main = GameObject::Create("Main Camera");
        main.SetTag("MainCamera");
        eye = &main.AddComponent<Camera>();
    }
    VirtualCamera& Shot(const char* name, int priority, Vector3 at) {
        GameObject& o = GameObject::Create(name);
        o.GetTransform().SetPosition(at);
        auto& shot = o.AddComponent<VirtualCamera>();
        shot.priority = priority;
        return shot;
    }
    Vector3 Eye() const { return eye->GetTransform().Position(); }
};

}  // namespace

TEST_F(CameraBrainTest, TheHighestLiveShotWinsAndTheLatestEnabledBreaksTies) {
    CameraBrain::Current().SetDefaultBlend(0);  // cuts, so each frame shows the winner
    VirtualCamera& low = Shot("Low", 5, {1, 0, 0});
    VirtualCamera& high = Shot("High", 20, {2, 0, 0});
    VirtualCamera& tie = Shot("Tie", 20, {3, 0, 0});
    runtime.Tick(Frame);
    EXPECT_EQ(CameraBrain::Current().LiveCamera(), &tie) << "equal priority: the later enabled";
    EXPECT_EQ(Eye(), Vector3(3, 0, 0));

    high.SetEnabled(false);  // re-enabling makes it the latest among equals
    high.SetEnabled(true);
    runtime.Tick(Frame);
    EXPECT_EQ(CameraBrain::Current().LiveCamera(), &high);

    high.GetGameObject().SetActive(false);
    tie.SetEnabled(false);
    runtime.Tick(Frame);
    EXPECT_EQ(CameraBrain::Current().LiveCamera(), &low) << "inactive and disabled shots never win";
    EXPECT_EQ(Eye(), Vector3(1, 0, 0));

    low.priority = -1;
    tie.SetEnabled(true);
    runtime.Tick(Frame);
    EXPECT_EQ(CameraBrain::Current().LiveCamera(), &tie);
}

TEST_F(CameraBrainTest, AChangeOfShotEasesInAndOutOverTheBlendAndEndsOnTheNewShot) {
    CameraBrain& brain = CameraBrain::Current();
    brain.SetDefaultBlend(1.0f);
    VirtualCamera& a = Shot("A", 10, {0, 0, 0});
    VirtualCamera& b = Shot("B", 0, {12, 0, 0});
    runtime.Tick(Frame);
    EXPECT_EQ(Eye(), Vector3(0, 0, 0)) << "the first shot is cut to";
    EXPECT_FALSE(brain.IsBlending());

    b.priority = 99;
    runtime.Tick(Frame);  // the blend starts
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(Eye().x, 0, 1e-4f);
    runtime.RunFrames(6);  // 0.1 s: eased in, so it has barely moved
    EXPECT_GT(Eye().x, 0);
    EXPECT_LT(Eye().x, 12 * 0.1f);
    runtime.RunFrames(24);  // 0.5 s: half way
    EXPECT_NEAR(Eye().x, 6, 0.05f);
    runtime.RunFrames(31);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(Eye(), Vector3(12, 0, 0));

    // Back to A in the middle of the way: the new blend starts where the camera is, no jump.
    a.priority = 100;
    runtime.RunFrames(30);
    const float midway = Eye().x;
    b.priority = 101;
    runtime.Tick(Frame);
    EXPECT_NEAR(Eye().x, midway, 0.05f);
    runtime.RunFrames(61);
    EXPECT_EQ(Eye(), Vector3(12, 0, 0));
}

TEST_F(CameraBrainTest, AShotFollowsItsTargetAtTheOffsetWithDampingAlongItsAxes) {
    CameraBrain::Current().SetDefaultBlend(0);
    GameObject& target = GameObject::Create("Target");
    VirtualCamera& shot = Shot("Run", 10, {0, 0, 0});
    shot.follow = target;
    shot.lookAt = target;
    auto& body = shot.GetGameObject().AddComponent<CameraFollowBody>();
    body.followOffset = {0, 4, -6};
    body.xDamping = body.yDamping = 0;
    body.zDamping = 0.5f;
    target.GetTransform().SetEulerAngles({0, 90, 0});  // heading +X: the offset turns with it
    runtime.Tick(Frame);
    EXPECT_NEAR(glm::length(Eye() - Vector3(-6, 4, 0)), 0, 1e-4f) << "a fresh shot starts on its mark";
    EXPECT_NEAR(glm::length(eye->GetTransform().Forward() - glm::normalize(Vector3(6, -4, 0))), 0, 1e-4f)
        << "and looks at its target";

    // The target runs 3 m ahead along its heading. The gap splits over the shot's own axes: the
    // share along its (downward-looking) forward axis lags, the share along its up axis follows at
    // once; damping closes all but 1% of a gap in the damping time.
    const Vector3 forward = eye->GetTransform().Forward();
    target.GetTransform().SetPosition({3, 0, 0});
    runtime.Tick(Frame);
    const float gap = 3 - (Eye().x + 6);
    EXPECT_NEAR(gap, 3 * forward.x * forward.x * (1 - CameraBrain::DampingShare(0.5f, Frame)), 1e-4f);
    EXPECT_GT(gap, 1.5f);
    EXPECT_NEAR(CameraBrain::DampingShare(0.5f, 0.5f), 0.99f, 1e-4f);
    EXPECT_EQ(CameraBrain::DampingShare(0, Frame), 1) << "0 is rigid";
    runtime.RunFrames(60);
    EXPECT_NEAR(Eye().x, -3, 1e-3f);
}
