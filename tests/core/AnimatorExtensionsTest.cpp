// Waiting for an animation state to play through, and the animator timing it reads.
#include <gtest/gtest.h>

#include "core/AnimatorExtensions.h"
#include "engine/Runtime.h"

using namespace Engine;

namespace {
// Steps a Runtime by hand and records the frame in which an OnComplete wait calls back. The wait
// hangs on two objects: the animator on model, whose state it watches, and the behaviour on
// screen, which owns it. Tests start a state, register the wait, run frames and compare
// completedAt with the expected frame number; -1 means that the callback has not run.
struct Behaviour : Component {};

struct AnimatorWaitTest : ::testing::Test {
    // Declared first because members are initialised in declaration order: the objects below are
    // created while this runtime exists.
    Runtime rt;
    GameObject& model = GameObject::Create("model");
    Animator& animator = model.AddComponent<Animator>();
    GameObject& screen = GameObject::Create("screen");
    Behaviour& behaviour = screen.AddComponent<Behaviour>();
    std::int64_t completedAt = -1;
    std::function<void()> Record() {
        return [this] { completedAt = Time::FrameCount(); };
    }
    void SetUp() override {
        // Idle goes in first and is what the animator is in before any Play; AnimatorTiming relies
        // on that when it expects Idle as the previous state.
        animator.AddState("Idle", 1.0f, true);
        animator.AddState("Attack", 0.5f, false);
    }
};
}  // namespace

TEST_F(AnimatorWaitTest, CompletesInTheFrameAfterNormalizedTimeReachesOne) {
    animator.Play("Attack");
    AnimatorExtensions::OnComplete(animator, behaviour, 0, Record());
    rt.RunFrames(30);  // the animator reaches 0.5 s at the end of frame 30
    EXPECT_EQ(completedAt, -1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f, 1e-4f);
    rt.RunFrames(5);
    // The wait looks before the animator moves on, so the end reached in frame 30 is noticed in
    // frame 31.
    EXPECT_EQ(completedAt, 31);
}

TEST_F(AnimatorWaitTest, AlreadyCompleteStateCompletesNextFrameNotNow) {
    animator.Play("Attack", 0, 1.5f);
    AnimatorExtensions::OnComplete(animator, behaviour, 0, Record());
    EXPECT_EQ(completedAt, -1);
    rt.Tick(1.0f / 60);
    EXPECT_EQ(completedAt, 1);
}

TEST_F(AnimatorWaitTest, LoopingStateCompletesAtTheEndOfItsFirstPass) {
    animator.Play("Idle");
    AnimatorExtensions::OnComplete(animator, behaviour, 0, nullptr);  // no callback is fine
    AnimatorExtensions::OnComplete(animator, behaviour, 0, Record());
    rt.RunFrames(70);
    // The 1 s pass takes 60 frames, and the wait sees it one frame later.
    EXPECT_EQ(completedAt, 61);
}

TEST_F(AnimatorWaitTest, EndsEarlyWhenTheOwnerIsDeactivatedOrDestroyed) {
    animator.Play("Attack");
    AnimatorExtensions::OnComplete(animator, behaviour, 0, Record());
    rt.RunFrames(10);
    screen.SetActive(false);
    rt.RunFrames(40);
    screen.SetActive(true);
    rt.RunFrames(40);
    EXPECT_EQ(completedAt, -1) << "a deactivated owner ends the wait for good";

    animator.Play("Attack");
    AnimatorExtensions::OnComplete(animator, behaviour, 0, Record());
    Destroy(screen);
    rt.RunFrames(40);
    EXPECT_EQ(completedAt, -1);
}

TEST_F(AnimatorWaitTest, DestroyedAnimatorEndsTheWaitQuietly) {
    animator.Play("Attack");
    AnimatorExtensions::OnComplete(animator, behaviour, 0, Record());
    rt.Tick(1.0f / 60);
    Destroy(model);
    rt.RunFrames(60);
    EXPECT_EQ(completedAt, -1);
}

TEST_F(AnimatorWaitTest, AnimatorTiming) {
    animator.SetSpeed(2);
    // The blend length is a fraction of Attack's 0.5 s: 0.5 * 0.5 = 0.25 s.
    animator.CrossFade("Attack", 0.5f);
    EXPECT_EQ(animator.PreviousState(), "Idle");
    rt.RunFrames(6);  // 0.1 s at speed 2 = 0.2 s of a 0.25 s blend
    EXPECT_NEAR(animator.BlendWeight(), 0.8f, 1e-3f);
    rt.RunFrames(3);
    // After 9 frames 0.3 s have passed, beyond the 0.25 s blend; a finished blend reads 0, not 1.
    EXPECT_EQ(animator.BlendWeight(), 0.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Attack"));
    animator.Play("Nope");  // unknown: logged and ignored
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Attack"));
    animator.SetEnabled(false);
    const float before = animator.GetCurrentAnimatorStateInfo().normalizedTime;
    rt.RunFrames(10);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, before) << "a disabled animator holds";
}
