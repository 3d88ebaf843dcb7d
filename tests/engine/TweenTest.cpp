// Tests of single tweens (engine/tween): exact ends, kill and complete, easings, loops, clocks,
// owners, turns, relative moves, shakes, delayed calls, callbacks that start or kill tweens, and the
// pools. Sequences are in TweenSequenceTest. Everything runs through the real frame loop.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace Engine;
using namespace Engine::Tweens;

namespace {

constexpr float Frame = Runtime::HeadlessFrameSeconds;

// Runs its actions in the Update and LateUpdate phases of every frame.
class Hooks : public Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// A float with a getter and a setter that counts its calls.
struct Probe {
    float value = 0;
    int sets = 0;
    Tween To(float end, float seconds) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++sets;
                          },
                          end, seconds);
    }
};

Vector3 Forward(const Transform& t) {
    return t.LocalRotation() * Vector3(0, 0, 1);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tutorial: a move of a second, eased, that ends exactly where it was sent and says so once.
TEST(Tween, MovesAndEndsExactlyAtTheTarget) {
    Runtime rt;
    Transform& coin = GameObject::Create("coin").GetTransform();
    coin.SetLocalPosition({1, 0, 0});
    int completed = 0;
    Tween move = LocalMove(coin, {1, 3, 0.3f}, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_TRUE(move.IsActive());

    rt.RunFrames(30);  // half the time; OutQuad is three quarters of the way by then
    EXPECT_NEAR(coin.LocalPosition().y, 3 * 0.75f, 1e-4f);
    rt.RunFrames(29);
    EXPECT_NE(coin.LocalPosition(), Vector3(1, 3, 0.3f));
    EXPECT_EQ(completed, 0);

    rt.RunFrames(1);
    EXPECT_EQ(coin.LocalPosition(), Vector3(1, 3, 0.3f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());
    rt.RunFrames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rt.Tweens().TweenCount(), 0);
}

TEST(Tween, EveryKindSetsItsExactEndLast) {
    Runtime rt;
    // OutExpo never quite reaches 1 before the end, and 0.7 s is not a whole number of frames.
    float f = 0;
    Vector3 v3{0};
    Vector4 v4{0};
    Color c{0, 0, 0, 0};
    int calls = 0;
    auto count = [&] { ++calls; };
    To([&] { return f; },
       [&](float x) {
           f = x;
           count();
       },
       0.3f, 0.7f)
        .SetEase(Ease::OutExpo);
    To([&] { return v3; },
       [&](Vector3 x) {
           v3 = x;
           count();
       },
       Vector3(0.1f, -2.7f, 9.3f), 0.7f)
        .SetEase(Ease::OutExpo);
    To([&] { return v4; },
       [&](Vector4 x) {
           v4 = x;
           count();
       },
       Vector4(0.1f, 0.2f, 0.3f, 0.4f), 0.7f)
        .SetEase(Ease::OutExpo);
    To([&] { return c; },
       [&](Color x) {
           c = x;
           count();
       },
       Color{0.9f, 0.1f, 0.7f, 0.3f}, 0.7f)
        .SetEase(Ease::OutExpo);
    Transform& t = GameObject::Create("t").GetTransform();
    Move(t, {0.1f, 0.2f, 0.7f}, 0.7f).SetEase(Ease::OutExpo);
    LocalScale(t, {1.3f, 0.7f, 2.9f}, 0.7f).SetEase(Ease::OutExpo);

    rt.RunFrames(60);
    EXPECT_EQ(f, 0.3f);
    EXPECT_EQ(v3, Vector3(0.1f, -2.7f, 9.3f));
    EXPECT_EQ(v4, Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(c, (Color{0.9f, 0.1f, 0.7f, 0.3f}));
    EXPECT_EQ(t.Position(), Vector3(0.1f, 0.2f, 0.7f));
    EXPECT_EQ(t.LocalScale(), Vector3(1.3f, 0.7f, 2.9f));
    EXPECT_EQ(calls, 4 * 42);  // once a frame from the first frame to the end, nothing after
}

TEST(Tween, CreatedBeforeTheTweenPhaseMovesInThatFrame) {
    Runtime rt;
    GameObject& box = GameObject::Create("box");
    Hooks& hooks = box.AddComponent<Hooks>();
    float seenInLateUpdate = -1;
    hooks.onUpdate = [&] {
        if (Time::FrameCount() == 3) LocalMove(box.GetTransform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    };
    hooks.onLateUpdate = [&] {
        if (Time::FrameCount() == 3) seenInLateUpdate = box.GetTransform().LocalPosition().x;
    };
    rt.RunFrames(3);
    EXPECT_NEAR(seenInLateUpdate, Frame, 1e-6f);
}

TEST(Tween, KilledTweenStopsWhereItIsAndNeverCompletes) {
    Runtime rt;
    Probe p;
    bool completed = false;
    Tween t = p.To(1, 1.0f).OnComplete([&] { completed = true; });
    rt.RunFrames(10);
    t.Kill();
    const float stoppedAt = p.value;
    const int sets = p.sets;
    EXPECT_FALSE(t.IsActive());
    rt.RunFrames(120);
    EXPECT_EQ(p.value, stoppedAt);
    EXPECT_EQ(p.sets, sets);
    EXPECT_FALSE(completed);

    // Killed while waiting out its delay: never touched its target at all.
    Probe q;
    Tween waiting = q.To(1, 1.0f).SetDelay(0.5f);
    rt.RunFrames(20);
    waiting.Kill();
    rt.RunFrames(120);
    EXPECT_EQ(q.sets, 0);
}

TEST(Tween, KillWithCompleteJumpsToTheEnd) {
    Runtime rt;
    Probe p;
    int completed = 0;
    Tween t = p.To(2, 1.0f).SetLoops(3, LoopType::Restart).OnComplete([&] { ++completed; });
    rt.RunFrames(10);
    t.Kill(true);
    EXPECT_EQ(p.value, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    const int sets = p.sets;
    rt.RunFrames(120);
    EXPECT_EQ(p.sets, sets);
    EXPECT_EQ(completed, 1);

    // Completed before it started: the start is read then, so a relative end is still right.
    Probe q{5};
    Tween later = q.To(1, 1.0f).SetRelative().SetDelay(3);
    q.value = 7;
    later.Complete();
    EXPECT_EQ(q.value, 8);
}

TEST(TweenEase, CurvesAtSomePoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 0.9f, 0.9f},
        {Ease::InQuad, 0.25f, 0.0625f},   {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},  {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::OutExpo, 0.9f, 0.998046875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f);
    }
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutExpo}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = Evaluate(e, i / 100.0f);
            EXPECT_GE(v, last);
            EXPECT_LE(v, 1.0f);
            last = v;
        }
    }
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

TEST(Tween, LoopsRestartAndYoyo) {
    Runtime rt;
    struct Case {
        int loops;
        LoopType type;
        int frames;  // 1/60 s each; one loop is 30 frames
        float expected;
        bool ended;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 40, 1.0f / 3, false},  // second loop, a third of the way up
        {2, LoopType::Yoyo, 40, 2.0f / 3, false},     // second loop, a third of the way back
        {2, LoopType::Restart, 60, 1, true},
        {2, LoopType::Yoyo, 60, 0, true},  // an even yoyo ends exactly where it began
        {3, LoopType::Yoyo, 90, 1, true},
        {-1, LoopType::Yoyo, 600, 0, false},  // still going after ten seconds, at a turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type));
        Probe p;
        int completed = 0;
        Tween t =
            p.To(1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        rt.RunFrames(c.frames);
        if (c.ended)
            EXPECT_EQ(p.value, c.expected);
        else
            EXPECT_NEAR(p.value, c.expected, 1e-4f);
        EXPECT_EQ(completed, c.ended ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !c.ended);
        t.Kill();
    }

    // Completing an endless yoyo in a backward loop ends that loop: back at the start.
    Probe p;
    Tween endless = p.To(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    rt.RunFrames(45);
    endless.Complete();
    EXPECT_EQ(p.value, 0);
    EXPECT_FALSE(endless.IsActive());
}

TEST(Tween, ScaledTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    Runtime rt;
    Time::SetTimeScale(0.5f);
    Probe game, real;
    Tween onGame = game.To(1, 1.0f).SetEase(Ease::Linear);
    Tween onReal = real.To(1, 1.0f).SetEase(Ease::Linear).SetRealtime();
    rt.RunFrames(60);
    EXPECT_EQ(real.value, 1);
    EXPECT_FALSE(onReal.IsActive());
    EXPECT_NEAR(game.value, 0.5f, 1e-4f);
    EXPECT_TRUE(onGame.IsActive());
    rt.RunFrames(60);
    EXPECT_EQ(game.value, 1);

    Time::SetTimeScale(0);
    Probe stopped;
    stopped.value = 0.25f;
    stopped.To(1, 0.1f);
    rt.RunFrames(30);
    EXPECT_EQ(stopped.value, 0.25f);
}

TEST(Tween, DelayedCallRunsOnRealTime) {
    Runtime rt;
    Time::SetTimeScale(0);  // the game is paused; the call still comes
    std::vector<std::int64_t> calls;
    DelayedCall(0.5f, [&] { calls.push_back(Time::FrameCount()); });
    bool onGameTime = false, cancelled = false;
    DelayedCall(0.5f, [&] { onGameTime = true; }).SetRealtime(false);
    DelayedCall(0.2f, [&] { cancelled = true; }).Kill();
    rt.RunFrames(29);
    EXPECT_TRUE(calls.empty());
    rt.RunFrames(100);
    EXPECT_EQ(calls, std::vector<std::int64_t>{30});
    EXPECT_FALSE(onGameTime);
    EXPECT_FALSE(cancelled);
}

TEST(Tween, DestroyedOwnerEndsItsTweensInThatFrame) {
    Runtime rt;
    GameObject& owner = GameObject::Create("owner");
    Probe p;
    bool completed = false;
    Tween linked = p.To(1, 1.0f).SetLink(owner).OnComplete([&] { completed = true; });
    Tween move = LocalMove(owner.GetTransform(), {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Hooks& hooks = GameObject::Create("killer").AddComponent<Hooks>();
    bool activeAfterDestroy = true;
    hooks.onUpdate = [&] {
        if (Time::FrameCount() != 10) return;
        Destroy(owner);
        activeAfterDestroy = linked.IsActive() || move.IsActive();
    };
    rt.RunFrames(9);
    EXPECT_EQ(p.sets, 9);
    rt.RunFrames(1);  // destroyed in Update: the tween phase of this frame sets nothing
    EXPECT_EQ(p.sets, 9);
    EXPECT_FALSE(activeAfterDestroy);
    rt.RunFrames(120);  // the object is freed by now; nothing may reach it
    EXPECT_EQ(p.sets, 9);
    EXPECT_FALSE(completed);
    EXPECT_EQ(rt.Tweens().TweenCount(), 0);
}

TEST(Tween, KillByOwner) {
    Runtime rt;
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    Probe p;
    LocalMove(a.GetTransform(), {1, 0, 0}, 1.0f);
    p.To(1, 1.0f).SetLink(a);
    Tween other = LocalMove(b.GetTransform(), {1, 0, 0}, 1.0f);
    rt.RunFrames(5);
    EXPECT_EQ(Kill(a, true), 2);
    EXPECT_EQ(a.GetTransform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(p.value, 1);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Kill(a), 0);
}

TEST(Tween, TurnsTheShortestWayOrBeyond360) {
    Runtime rt;
    struct Case {
        RotateMode mode;
        float endYaw;
        float halfwayYaw;
    };
    const Case cases[] = {
        {RotateMode::Beyond360, 360, 180},  // a full turn
        {RotateMode::Shortest, 360, 0},     // already there: no turn at all
        {RotateMode::Shortest, 270, -45},   // a quarter turn the other way
        {RotateMode::Beyond360, 270, 135},  // three quarters, the long way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " to " << c.endYaw);
        GameObject& gate = GameObject::Create("gate");
        Transform& t = gate.GetTransform();
        LocalRotate(t, {0, c.endYaw, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
        auto yawVector = [](float degrees) {
            return Vector3(std::sin(degrees * Math::Deg2Rad), 0, std::cos(degrees * Math::Deg2Rad));
        };
        rt.RunFrames(15);
        ExpectNear(Forward(t), yawVector(c.halfwayYaw / 2));
        rt.RunFrames(15);
        ExpectNear(Forward(t), yawVector(c.halfwayYaw));
        rt.RunFrames(30);
        ExpectNear(Forward(t), yawVector(c.endYaw));
        Destroy(gate);
    }
}

TEST(Tween, RelativeEndIsCountedFromTheStartAfterTheDelay) {
    Runtime rt;
    Transform& t = GameObject::Create("t").GetTransform();
    t.SetLocalPosition({1, 2, 3});
    LocalMove(t, {0, 5, 0}, 1.0f).SetRelative().SetDelay(0.5f);
    rt.RunFrames(10);
    t.SetLocalPosition({2, 2, 3});  // moved while the tween waits: its start is taken later
    rt.RunFrames(10);
    EXPECT_EQ(t.LocalPosition(), Vector3(2, 2, 3));
    rt.RunFrames(70);
    EXPECT_EQ(t.LocalPosition(), Vector3(2, 7, 3));
}

std::vector<Vector3> ShakePath(std::uint64_t seed, float randomness) {
    Runtime rt({.seed = seed});
    Transform& camera = GameObject::Create("camera").GetTransform();
    camera.SetLocalPosition({1, 1, 1});
    ShakePosition(camera, 1.0f, 0.5f, 10, randomness);
    std::vector<Vector3> path;
    for (int i = 0; i < 61; ++i) {
        rt.RunFrames(1);
        path.push_back(camera.LocalPosition());
    }
    return path;
}

TEST(Tween, ShakeStaysWithinStrengthAndEndsAtTheStart) {
    const std::vector<Vector3> path = ShakePath(7, 90);
    float farthest = 0;
    for (const Vector3& p : path) {
        const float d = glm::length(p - Vector3(1, 1, 1));
        EXPECT_LE(d, 0.5f + 1e-5f);
        farthest = std::max(farthest, d);
    }
    EXPECT_GT(farthest, 0.45f);
    EXPECT_EQ(path[59], Vector3(1, 1, 1));  // the 60th frame ends it
    EXPECT_EQ(path[60], Vector3(1, 1, 1));

    // The run's seed decides the shake.
    EXPECT_EQ(ShakePath(7, 90), path);
    EXPECT_NE(ShakePath(8, 90), path);

    // No randomness: straight back and forth along one line.
    const std::vector<Vector3> line = ShakePath(7, 0);
    const Vector3 axis = glm::normalize(line[2] - Vector3(1, 1, 1));
    for (const Vector3& p : line)
        EXPECT_LT(glm::length(glm::cross(p - Vector3(1, 1, 1), axis)), 1e-4f);
}

TEST(Tween, CallbacksMayStartAndKillTweens) {
    Runtime rt;
    Transform& t = GameObject::Create("t").GetTransform();
    Probe b, c;
    Tween second, third;
    // A's end kills B, which comes after it in this frame's advance, and starts C.
    LocalMove(t, {1, 0, 0}, 0.5f).OnComplete([&] {
        second.Kill();
        third = c.To(1, 0.5f);
        LocalMove(t, {2, 0, 0}, 0.5f);
    });
    bool secondCompleted = false;
    second = b.To(1, 0.5f).OnComplete([&] { secondCompleted = true; });
    rt.RunFrames(30);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));  // the follow-up waits for the next frame
    EXPECT_LT(b.value, 1);
    EXPECT_EQ(b.sets, 29);
    EXPECT_EQ(c.sets, 0);
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(third.IsActive());
    rt.RunFrames(30);
    EXPECT_EQ(t.LocalPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(c.value, 1);
    EXPECT_FALSE(secondCompleted);

    // A setter that kills its own tween, and an OnComplete that completes its own tween.
    Probe d;
    Tween self;
    self = Tweens::To([&] { return d.value; },
                      [&](float v) {
                          d.value = v;
                          if (v > 0.5f) self.Kill();
                      },
                      1, 1.0f)
               .SetEase(Ease::Linear);
    Tween again;
    int completions = 0;
    again = DelayedCall(0.1f, [&] {
        ++completions;
        again.Complete();
    });
    rt.RunFrames(120);
    EXPECT_GT(d.value, 0.5f);
    EXPECT_LT(d.value, 0.52f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenPool, ReusedSlotLeavesOldHandlesInactive) {
    Tween fromEarlierRun;
    {
        Runtime earlier;
        fromEarlierRun = DelayedCall(100, [] {});
    }
    Runtime rt;
    TweenManager& tweens = rt.Tweens();
    const int capacity = tweens.TweenCapacity();
    std::vector<Tween> all;
    for (int i = 0; i < capacity; ++i)
        all.push_back(DelayedCall(100, [] {}));
    Tween old = all[3];
    old.Kill();
    bool fired = false;
    Tween fresh = DelayedCall(0.1f, [&] { fired = true; });  // the pool is full but for old's slot
    EXPECT_EQ(tweens.TweenCapacity(), capacity);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    old.Kill();
    old.Complete();
    old.SetDelay(50).OnComplete([] {});
    EXPECT_TRUE(fresh.IsActive());
    rt.RunFrames(6);
    EXPECT_TRUE(fired);

    // The first slot serves this run's first tween too; the old run's handle does not reach it.
    EXPECT_TRUE(all[0].IsActive());
    EXPECT_FALSE(fromEarlierRun.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST(TweenPool, GrowsPastItsCapacityWithOneLogLine) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("tween-test", sink));
    {
        Runtime rt;
        TweenManager& tweens = rt.Tweens();
        tweens.SetCapacity(100, 20);
        EXPECT_EQ(tweens.TweenCapacity(), 100);
        EXPECT_EQ(tweens.SequenceCapacity(), 20);
        std::vector<Probe> probes(101);
        for (int i = 0; i < 101; ++i)
            probes[static_cast<std::size_t>(i)].To(static_cast<float>(i), 0.5f);
        for (int i = 0; i < 21; ++i)
            NewSequence().AppendInterval(0.5f);
        EXPECT_GT(tweens.TweenCapacity(), 101);
        EXPECT_GT(tweens.SequenceCapacity(), 21);
        EXPECT_EQ(tweens.TweenCount(), 101);
        EXPECT_EQ(tweens.SequenceCount(), 21);
        rt.RunFrames(30);
        for (int i = 0; i < 101; ++i)
            EXPECT_EQ(probes[static_cast<std::size_t>(i)].value, static_cast<float>(i));
        EXPECT_EQ(tweens.TweenCount(), 0);
        EXPECT_EQ(tweens.SequenceCount(), 0);
    }
    spdlog::set_default_logger(previous);
    int growthLines = 0;
    for (const auto& line : sink->last_raw())
        if (std::string_view(line.payload.data(), line.payload.size()).starts_with("Tweens:")) ++growthLines;
    EXPECT_EQ(growthLines, 2);  // one for the tweens, one for the sequences
}

}  // namespace
