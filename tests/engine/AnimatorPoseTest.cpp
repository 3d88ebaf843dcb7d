// The animator's pose: clips keying the parts of a model by path, cross-fades, normalized time and
// restarts, looping against holding at the end, relative clips, clones, and clips read from content.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ObjectTemplate.h"
#include "tests/engine/AddressablesTestSupport.h"

using namespace Engine;

namespace {

using Clip = std::shared_ptr<const AnimationClip>;

// A clip that moves one part along x from `from` to `to` metres over `length` seconds.
Clip Slide(const char* path, float from, float to, float length, bool loop) {
    // Keys only the first of the curve's three lists, the position one, so the part's rotation and
    // scale have no curve. The two keys sit at 0 and at `length`, and the pose between them is
    // linear: from 0 to 6 over 1 s gives 3 at 0.5 s.
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    clip->curves.push_back({path, {{0, {from, 0, 0}}, {length, {to, 0, 0}}}, {}, {}});
    return clip;
}

// Members are built in declaration order, and that order matters: the Runtime must exist before
// objects are created, a parent before its child, and the model before its Animator. The paths in
// the clips start below the model, so the wing is "Body/Wing".
struct AnimatorPoseTest : ::testing::Test {
    Runtime rt;
    GameObject& model = GameObject::Create("Model");
    GameObject& body = GameObject::Create("Body", &model.GetTransform());
    GameObject& wing = GameObject::Create("Wing", &body.GetTransform());
    Animator& animator = model.AddComponent<Animator>();

    float WingX() const { return wing.GetTransform().LocalPosition().x; }
    // The expectations count 60 frames to a second. Rounding rather than truncating keeps a
    // product that lands just under a whole number, as float seconds can, from losing a frame.
    void Seconds(float s) { rt.RunFrames(static_cast<int>(std::lround(s * 60))); }
};

}  // namespace

TEST_F(AnimatorPoseTest, AStateMovesThePartsItsClipKeysByPathAndLeavesTheRestAtRest) {
    // The body is on the way to the wing but has no curve of its own, so this offset must survive
    // the run.
    body.GetTransform().SetLocalPosition({0, 2, 0});
    animator.AddState("Fly", Slide("Body/Wing", 0, 6, 1, true));
    Seconds(0.5f);
    EXPECT_NEAR(WingX(), 3, 1e-3f);
    EXPECT_EQ(body.GetTransform().LocalPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(wing.GetTransform().LocalScale(), Vector3(1));
}

TEST_F(AnimatorPoseTest, CrossFadeBlendsThePoseOfBothStatesOverTheNormalizedDuration) {
    auto hold = [](float x) {
        auto clip = std::make_shared<AnimationClip>();
        clip->length = 1;
        clip->loop = true;
        // A single key at time 0 holds for the whole clip, so each state is a constant pose: x = 0
        // with no turn for Low, x = 10 with a 90 degree turn about z for High.
        clip->curves.push_back({"Body/Wing", {{0, {x, 0, 0}}}, {AnimationClip::Key(0, {0, 0, x * 9})}, {}});
        return Clip(clip);
    };
    animator.AddState("Low", hold(0));
    animator.AddState("High", hold(10));
    Seconds(0.1f);
    animator.CrossFade("High", 0.5f);  // half of High's 1 s
    EXPECT_EQ(animator.PreviousState(), "Low");
    // 0.25 s of a 0.5 s blend is a weight of 0.5: x between 0 and 10 shows 5, and the turn between
    // 0 and 90 degrees shows 45.
    Seconds(0.25f);
    EXPECT_NEAR(animator.BlendWeight(), 0.5f, 1e-3f);
    EXPECT_NEAR(WingX(), 5, 1e-2f);
    EXPECT_NEAR(Math::EulerAngles(wing.GetTransform().LocalRotation()).z, 45, 0.1f) << "rotation blends too";
    // 0.55 s have now passed since the fade began, which is beyond its 0.5 s, so only High is
    // left.
    Seconds(0.3f);
    EXPECT_EQ(animator.PreviousState(), "") << "the blend has ended";
    EXPECT_NEAR(WingX(), 10, 1e-4f);

    // A channel only the old state keys blends back to the rest placement, not snapping.
    auto other = std::make_shared<AnimationClip>();
    other->length = 1;
    // Keys the body alone, while High keys the wing alone, so each side of the next fade has a
    // channel that the other lacks.
    other->curves.push_back({"Body", {{0, {0, 4, 0}}}, {}, {}});
    animator.AddState("Other", Clip(other));
    Seconds(0.1f);
    animator.CrossFade("Other", 1.0f);
    // Half of a 1 s fade. The wing goes from High's 10 towards its rest at 0 and shows 5; the body
    // goes from its rest at 0 towards 4 and shows 2.
    Seconds(0.5f);
    EXPECT_NEAR(WingX(), 5, 1e-2f) << "the wing returns halfway to its rest";
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 2, 1e-2f) << "the body rises halfway";
}

TEST_F(AnimatorPoseTest, NormalizedTimeSpeedRestartAndTheEnabledFlag) {
    // The first state added plays without a call to Play, so Swing has to be entered explicitly.
    animator.AddState("Idle", Slide("Body/Wing", 0, 1, 1, true));
    animator.AddState("Swing", Slide("Body/Wing", 0, 8, 2, false));
    // Normalized time counts in clip lengths: 0.5 of Swing's 2 s is 1 s, where x is 4. The one
    // frame that follows adds 1/60 s, which is 1/120 of the clip and 8/120 in x.
    animator.Play("Swing", 0, 0.5f);
    rt.RunFrames(1);
    EXPECT_NEAR(WingX(), 4 + 8.0f / 120, 1e-3f) << "entered half way through";
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f + 1.0f / 120, 1e-4f);

    // At double speed 0.25 s of run time advances the clip by 0.5 s, a quarter of its 2 s length.
    animator.SetSpeed(2);
    Seconds(0.25f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f + 1.0f / 120 + 0.25f, 1e-3f);

    animator.Play("Swing", 0, 0.25f);  // the playing state restarts where asked
    // Back to normal speed before the frame runs, so that it adds 8/120 to the 2 found at a
    // quarter of the clip; at speed 2 it would add twice as much.
    animator.SetSpeed(1);
    rt.RunFrames(1);
    EXPECT_NEAR(WingX(), 2 + 8.0f / 120, 1e-3f);

    animator.SetEnabled(false);  // a disabled animator holds its pose and its time
    const float held = WingX();
    Seconds(0.5f);
    // Exact equality is meant here: a disabled animator must not write the pose at all, not even a
    // nearly equal one.
    EXPECT_EQ(WingX(), held);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f + 1.0f / 120, 1e-4f);
    animator.SetEnabled(true);
    // The clip resumes where it stopped instead of catching up. Swing covers 4 metres a second, so
    // half a second adds 2.
    Seconds(0.5f);
    EXPECT_NEAR(WingX(), held + 2, 1e-3f);
}

TEST(AnimatorLoopTest, ALoopingStateWrapsAndAHeldOneStaysOnItsLastKey) {
    struct Case {
        bool loop;
        float seconds, x, normalized;
    };
    // The slide covers 4 metres in 1 s. Looping, 1.25 s is a quarter into the second pass, so x is
    // 1, and 2.5 s is halfway into the third, so x is 2. Without the loop x stays at 4, though
    // normalized time still runs on to 1.25.
    for (const Case& c : {Case{true, 1.25f, 1, 1.25f}, Case{false, 1.25f, 4, 1.25f}, Case{true, 2.5f, 2, 2.5f}}) {
        // A fresh Runtime for each case, so that frames and objects of one case do not reach the
        // next.
        Runtime local;
        GameObject& m = GameObject::Create("Model");
        GameObject& p = GameObject::Create("Part", &m.GetTransform());
        Animator& a = m.AddComponent<Animator>();
        a.AddState("Go", Slide("Part", 0, 4, 1, c.loop));
        local.RunFrames(static_cast<int>(std::lround(c.seconds * 60)));
        EXPECT_NEAR(p.GetTransform().LocalPosition().x, c.x, 1e-3f) << "loop " << c.loop << " at " << c.seconds;
        EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, c.normalized, 1e-3f)
            << "normalized time counts passes in both cases";
    }
}

TEST_F(AnimatorPoseTest, ARelativeClipMovesEachPartFromItsOwnRestPlacement) {
    wing.GetTransform().SetLocalPosition({1, 2, 3});
    wing.GetTransform().SetLocalScale(Vector3(2));
    wing.GetTransform().SetLocalRotation(Math::Euler({0, 90, 0}));
    auto clip = std::make_shared<AnimationClip>();
    clip->relative = true;
    clip->length = 1;
    // Each channel combines with the rest in its own way: position adds, (1, 2, 3) + (0, 0.5, 0);
    // scale multiplies, 2 * 1.5 = 3; rotation is composed as a product.
    clip->curves.push_back({"Body/Wing", {{0, {0, 0.5f, 0}}}, {AnimationClip::Key(0, {0, 0, 30})}, {{0, Vector3(1.5f)}}});
    animator.AddState("Bob", Clip(clip));
    rt.RunFrames(1);
    const Transform& t = wing.GetTransform();
    EXPECT_NEAR(glm::distance(t.LocalPosition(), Vector3(1, 2.5f, 3)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(t.LocalScale(), Vector3(3)), 0, 1e-5f);
    // The order counts, as quaternion products do not commute: with the rest on the left, the key
    // turns the part about its own, already turned axes.
    const Quaternion expected = Math::Euler({0, 90, 0}) * Math::Euler({0, 0, 30});
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), expected)), 1, 1e-5f);
}

TEST_F(AnimatorPoseTest, AMissingPathIsLoggedOnceForAllModelsThatShareTheClipAndTheRestStillPlays) {
    SaveTest::LogCapture log;
    auto clip = std::make_shared<AnimationClip>();
    clip->source = "Animations/Test";
    clip->length = 1;
    clip->loop = true;
    // No part has this path. The curve stands before the valid one, so the wing moving shows that
    // a missing part does not end the work on the clip.
    clip->curves.push_back({"Body/Tail", {{0, {9, 9, 9}}}, {}, {}});
    clip->curves.push_back({"Body/Wing", {{0, {0, 0, 0}}, {1, {6, 0, 0}}}, {}, {}});
    animator.AddState("Fly", Clip(clip));
    // Cloned after the state is added and before any frame, so both animators hold the same clip,
    // meet the same missing path and run in phase.
    GameObject& copy = Instantiate(model);
    Seconds(0.5f);
    Seconds(0.5f);

    int lines = 0;
    for (const std::string& line : log.Lines())
        if (line.find("Body/Tail") != std::string::npos) {
            ++lines;
            EXPECT_NE(line.find("Animations/Test"), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 1);
    EXPECT_NEAR(WingX(), 0, 1e-3f) << "one pass later, back at the start";
    // A quarter into the second pass of a 6 metre slide: 1.5.
    Seconds(0.25f);
    EXPECT_NEAR(WingX(), 1.5f, 1e-3f);
    Transform* copiedWing = copy.GetTransform().Find("Body")->Find("Wing");
    ASSERT_NE(copiedWing, nullptr);
    EXPECT_NEAR(copiedWing->LocalPosition().x, 1.5f, 1e-3f) << "the clone moves its own parts";
}

TEST(AnimatorContentTest, StatesTakeClipsByAddressOrInPlaceAndReportBadKeys) {
    // Declared first and so destroyed last: the temporary root is in place before anything is
    // loaded and stays until the Runtime is gone.
    ContentTest::TempContent content;
    content.Write("Animations/Flap", R"({"length": 0.5, "loop": true, "relative": true,
        "curves": [{"path": "Wing", "rotation": [[0, [0, 0, 0]], [0.25, [0, 0, 40]], [0.5, [0, 0, 0]]]}]})");
    // One state of each kind: a clip by address, a clip written in place whose third scale key has
    // a bad time, and an address that no file was written for. A scale may be one number or three.
    content.Write("Models/Bug", R"({"children": [{"name": "Wing"}],
        "components": [{"type": "Animator", "states": [
            {"name": "Fly", "clip": "Animations/Flap"},
            {"name": "Bite", "clip": {"curves": [{"path": "Wing", "scale": [[0, 1], [0.4, [2, 2, 2]], ["x", 3]]}]}},
            {"name": "Gone", "clip": "Animations/Nope"}]}]})");
    // Capturing starts before the load, so reports made while the template is read or instantiated
    // are both kept.
    SaveTest::LogCapture log;
    Runtime rt;
    const AssetHandle handle = Addressables::Load<ObjectTemplate>("Models/Bug");
    // The bad key and the absent clip do not fail the whole template; each is reported and left
    // out.
    ASSERT_TRUE(handle);
    GameObject& bug = handle.Get<ObjectTemplate>()->Instantiate();
    Animator* animator = bug.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);

    const AnimatorStateInfo fly = animator->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(fly.name, "Fly");
    EXPECT_FLOAT_EQ(fly.length, 0.5f);
    EXPECT_TRUE(fly.loop);
    // 15 frames are 0.25 s, the time of the middle key, where the turn peaks at 40 degrees.
    rt.RunFrames(15);
    EXPECT_NEAR(Math::EulerAngles(bug.GetTransform().Find("Wing")->LocalRotation()).z, 40, 0.1f);

    animator->Play("Bite");
    // The clip gives no length, so it comes from the last key that could be read, at 0.4 s; the
    // rejected one adds nothing.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.4f) << "the last key's time";
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().loop);
    // Half a second is past the end of this clip, which does not loop, so the scale of its last
    // good key is held.
    rt.RunFrames(30);
    EXPECT_NEAR(bug.GetTransform().Find("Wing")->LocalScale().x, 2, 1e-4f);
    EXPECT_FALSE(animator->HasState("Gone"));

    const std::vector<std::string> lines = ContentTest::ContentLines(log);
    auto logged = [&lines](const char* what) {
        for (const std::string& line : lines)
            if (line.find(what) != std::string::npos) return true;
        return false;
    };
    // The report leads to the exact spot, with indices from 0: first component, second state,
    // first curve, third key.
    EXPECT_TRUE(logged("Models/Bug: components[0] (Animator).states[1].clip.curves[0]: field \"scale\": key 2"));
    EXPECT_TRUE(logged("Animations/Nope"));
}

TEST_F(AnimatorPoseTest, SharedPosesKeepEachClonesOwnPhaseAndFollowTheClipWithinHalfABakeStep) {
    // A swarm: clones of one model with shared poses, each entered at its own phase, against an
    // animator that samples the keys exactly. The wing turns a quarter turn a second from a rest
    // that is turned already, and the body's position is keyed by the flight only.
    wing.GetTransform().SetLocalRotation(Math::Euler({0, 90, 0}));
    auto fly = std::make_shared<AnimationClip>();
    fly->relative = true;
    fly->length = 1;
    fly->loop = true;
    fly->curves.push_back({"Body/Wing", {}, {AnimationClip::Key(0, {0, 0, 0}), AnimationClip::Key(0.5f, {0, 0, 45}),
                                            AnimationClip::Key(1, {0, 0, 90})}, {}});
    fly->curves.push_back({"Body", {{0, {0, 0, 0}}, {1, {0, 1, 0}}}, {}, {}});
    auto bite = std::make_shared<AnimationClip>();
    bite->curves.push_back({"Body/Wing", {{0, {0, 0, 2}}}, {}, {}});
    animator.AddState("Fly", Clip(fly));
    animator.AddState("Bite", Clip(bite));
    animator.SetSharedPoses(true);
    model.SetActive(false);  // a template, as the swarm's is

    const float phases[] = {0, 0.13f, 0.37f, 0.81f};
    std::vector<GameObject*> swarm, exact;
    for (float phase : phases) {
        for (bool shared : {true, false}) {
            GameObject& unit = Instantiate(model);
            unit.SetActive(true);
            auto* a = unit.GetComponent<Animator>();
            // Each phase gets a pair of clones, one with shared poses and one without, so the same
            // index in `swarm` and `exact` means the same phase.
            a->SetSharedPoses(shared);
            a->Play("Fly", 0, phase);
            (shared ? swarm : exact).push_back(&unit);
        }
    }
    auto wingOf = [](GameObject* unit) { return unit->GetTransform().Find("Body")->Find("Wing"); };
    // The counts add up, so the poses are compared after 1, 8 and 58 frames.
    for (int frames : {1, 7, 50}) {
        // The shared poses wait for something to show them: the parts keep what they held.
        const Quaternion before = wingOf(swarm[1])->LocalRotation();
        rt.RunFrames(frames);
        EXPECT_EQ(wingOf(swarm[1])->LocalRotation(), before);
        EXPECT_TRUE(swarm[1]->GetComponent<Animator>()->PosePending());
        EXPECT_FALSE(exact[1]->GetComponent<Animator>()->PosePending());
        // Must come before the comparison: the exact animators write their parts during the frame,
        // the shared ones only here.
        rt.Animation().ApplyPendingPoses();
        for (std::size_t i = 0; i < swarm.size(); ++i) {
            const Quaternion a = wingOf(swarm[i])->LocalRotation(), b = wingOf(exact[i])->LocalRotation();
            // 90 degrees a second, half a step off at most.
            const float degrees = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
            EXPECT_LT(degrees, 90 * AnimationClip::BakeStep / 2 + 0.01f) << "phase " << phases[i];
            EXPECT_NEAR(swarm[i]->GetTransform().Find("Body")->LocalPosition().y,
                        exact[i]->GetTransform().Find("Body")->LocalPosition().y, AnimationClip::BakeStep / 2 + 1e-4f);
        }
        for (std::size_t i = 1; i < swarm.size(); ++i)
            EXPECT_LT(std::abs(glm::dot(wingOf(swarm[i])->LocalRotation(), wingOf(swarm[0])->LocalRotation())), 0.9999f)
                << "the swarm does not flap in step";
    }

    // A pose kept before a state change is the one of that frame: the new state shows from the
    // next advance. Disabled, an animator puts on the pose it kept and holds it.
    Animator& held = *swarm[2]->GetComponent<Animator>();
    rt.RunFrames(1);
    // Play comes between the frame and the putting on of its pose, so the kept pose is still Fly's
    // and must match the exact twin, which stayed in Fly.
    held.Play("Bite");
    held.SetEnabled(false);
    EXPECT_FALSE(held.PosePending());
    const Quaternion heldWing = wingOf(swarm[2])->LocalRotation();
    EXPECT_NEAR(std::abs(glm::dot(heldWing, wingOf(exact[2])->LocalRotation())), 1, 1e-5f);
    rt.RunFrames(3);
    rt.Animation().ApplyPendingPoses();
    EXPECT_EQ(wingOf(swarm[2])->LocalRotation(), heldWing);
    // Enabled again because the last state change below covers the whole swarm, this unit
    // included.
    held.SetEnabled(true);

    // A copy of a model whose pose is kept is made from the pose it shows.
    model.SetActive(true);
    rt.RunFrames(1);
    ASSERT_TRUE(animator.PosePending());
    GameObject& copy = Instantiate(model);
    EXPECT_FALSE(animator.PosePending());
    // Shows that the model left its rest: one frame of flight turns the wing by about 1.5 degrees,
    // a dot product near 0.99991.
    EXPECT_LT(std::abs(glm::dot(wingOf(&model)->LocalRotation(), Math::Euler({0, 90, 0}))), 0.99999f);
    EXPECT_EQ(wingOf(&copy)->LocalRotation(), wingOf(&model)->LocalRotation());
    Destroy(copy);
    model.SetActive(false);

    // Another state: the wing's turn and the body's height go back to rest, its own key applies.
    for (GameObject* unit : swarm) unit->GetComponent<Animator>()->Play("Bite");
    // Bite is not relative and keys only the wing's position, so that becomes exactly (0, 0, 2),
    // while the channels only Fly keyed must not keep their last values.
    rt.RunFrames(1);
    rt.Animation().ApplyPendingPoses();
    for (GameObject* unit : swarm) {
        EXPECT_NEAR(std::abs(glm::dot(wingOf(unit)->LocalRotation(), Math::Euler({0, 90, 0}))), 1, 1e-5f);
        EXPECT_EQ(wingOf(unit)->LocalPosition(), Vector3(0, 0, 2));
        EXPECT_EQ(unit->GetTransform().Find("Body")->LocalPosition(), Vector3(0));
    }

    // One baking for every part at the same rest; another rest gets its own.
    std::vector<AnimationClip::Placement> rest(2);
    EXPECT_EQ(fly->Bake(rest), fly->Bake(rest));
    auto raised = rest;
    raised[1].position.y = 1;
    EXPECT_NE(fly->Bake(raised), fly->Bake(rest));
}
