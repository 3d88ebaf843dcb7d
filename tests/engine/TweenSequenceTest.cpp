// Tests of sequences (engine/tween): the order of appended, joined, interval and callback items,
// callbacks that kill or complete their own sequence, loops of the timeline, Complete, clocks and
// owners. Single tweens are in TweenTest. Everything runs through the real frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace Engine;
using namespace Engine::Tweens;

namespace {

constexpr float Frame = Runtime::HeadlessFrameSeconds;
using Log = std::vector<std::string>;

// "<frame> <what>", so that a log shows both the order and the frame of each event.
std::function<void()> Note(Log& log, std::string what) {
    return [&log, what] { log.push_back(std::to_string(Time::FrameCount()) + " " + what); };
}

struct Probe {
    float value = 0;
    int sets = 0;
    Tween To(float end, float seconds) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++sets;
                          },
                          end, seconds)
            .SetEase(Ease::Linear);
    }
};

// The tutorial: two tweens side by side, a pause, a call, then two more side by side.
TEST(TweenSequence, PlaysItemsInOrder) {
    Runtime rt;
    Transform& a = GameObject::Create("a").GetTransform();
    Probe b, c, d;
    Log log;
    std::int64_t cReadAt = -1;
    Tween cTween = Tweens::To(
                       [&] {
                           cReadAt = Time::FrameCount();
                           return c.value;
                       },
                       [&](float v) { c.value = v; }, 1.0f, 0.5f)
                       .OnComplete(Note(log, "c"));
    Sequence seq = NewSequence()
                       .Append(LocalMove(a, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note(log, "a")))
                       .Join(b.To(1, 0.5f).OnComplete(Note(log, "b")))
                       .AppendInterval(0.25f)
                       .AppendCallback(Note(log, "callback"))
                       .Append(cTween)
                       .Join(d.To(1, 0.25f).OnComplete(Note(log, "d")))  // with c, not after it
                       .OnComplete(Note(log, "sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    rt.RunFrames(1);  // the sequence alone drives its tweens: one frame's worth, not two
    EXPECT_NEAR(a.LocalPosition().x, Frame / 0.5f, 1e-6f);
    EXPECT_NEAR(b.value, Frame / 0.5f, 1e-6f);
    EXPECT_EQ(d.sets, 0);
    rt.RunFrames(74);
    EXPECT_EQ(log, (Log{"30 a", "30 b", "45 callback", "60 d", "75 c", "75 sequence"}));
    EXPECT_EQ(cReadAt, 45);  // its start is read when the sequence reaches it
    EXPECT_EQ(a.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(b.value, 1);
    EXPECT_EQ(c.value, 1);
    EXPECT_EQ(d.value, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(cTween.IsActive());
    EXPECT_EQ(rt.Tweens().TweenCount(), 0);
}

TEST(TweenSequence, DelayOfATweenIsPartOfItsPlace) {
    Runtime rt;
    Probe x;
    Log log;
    Sequence seq = NewSequence().Append(x.To(1, 0.5f).SetDelay(0.25f)).AppendCallback(Note(log, "after"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    rt.RunFrames(14);
    EXPECT_EQ(x.sets, 0);
    rt.RunFrames(31);
    EXPECT_EQ(x.value, 1);
    EXPECT_EQ(log, Log{"45 after"});
}

TEST(TweenSequence, CallbackMayKillOrCompleteItsOwnSequence) {
    Runtime rt;
    Transform& a = GameObject::Create("a").GetTransform();
    Transform& other = GameObject::Create("other").GetTransform();
    bool completed = false;
    Sequence killed = NewSequence();
    Tween spawned;
    Tween never = LocalMove(a, {5, 0, 0}, 0.5f);
    killed.Append(LocalMove(a, {1, 0, 0}, 0.5f))
        .AppendCallback([&] {
            killed.Kill();
            spawned = LocalMove(other, {0, 1, 0}, 0.25f);
        })
        .Append(never)
        .OnComplete([&] { completed = true; });

    Transform& c = GameObject::Create("c").GetTransform();
    Log log;
    Sequence finished = NewSequence();
    finished.Append(LocalMove(c, {1, 0, 0}, 0.5f))
        .AppendCallback([&] { finished.Complete(); })
        .Append(LocalMove(c, {3, 0, 0}, 0.5f))
        .AppendCallback(Note(log, "end"))
        .OnComplete(Note(log, "done"));

    rt.RunFrames(30);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(never.IsActive());
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_EQ(c.LocalPosition(), Vector3(3, 0, 0));  // the rest played at once, in that frame
    EXPECT_EQ(log, (Log{"30 end", "30 done"}));
    EXPECT_FALSE(finished.IsActive());

    rt.RunFrames(30);
    EXPECT_EQ(a.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(other.LocalPosition(), Vector3(0, 1, 0));
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.size(), 2u);
}

TEST(TweenSequence, LoopsRestartOrYoyoTheTimeline) {
    struct Case {
        LoopType type;
        float at40;  // the tween's value 40 frames in (second loop)
        float atEnd;
        Log log;
    };
    const Case cases[] = {
        {LoopType::Restart, 1.0f / 3, 1, {"1 start", "30 end", "30 start", "60 end", "60 done"}},
        // Back the other way: the end is passed once at the turn, the start is reached again.
        {LoopType::Yoyo, 2.0f / 3, 0, {"1 start", "30 end", "60 start", "60 done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Runtime rt;
        Probe v;
        Log log;
        NewSequence()
            .AppendCallback(Note(log, "start"))
            .Append(v.To(1, 0.5f))
            .AppendCallback(Note(log, "end"))
            .SetLoops(2, c.type)
            .OnComplete(Note(log, "done"));
        rt.RunFrames(40);
        EXPECT_NEAR(v.value, c.at40, 1e-4f);
        rt.RunFrames(20);
        EXPECT_EQ(v.value, c.atEnd);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(rt.Tweens().SequenceCount(), 0);
    }

    // Looping forever until completed, which ends the loop it is in.
    Runtime rt;
    Probe v;
    int ends = 0;
    bool done = false;
    Sequence endless =
        NewSequence().Append(v.To(1, 0.5f)).AppendCallback([&] { ++ends; }).SetLoops(-1).OnComplete([&] {
            done = true;
        });
    rt.RunFrames(610);
    EXPECT_EQ(ends, 20);
    EXPECT_TRUE(endless.IsActive());
    endless.Complete();
    EXPECT_EQ(ends, 21);
    EXPECT_EQ(v.value, 1);
    EXPECT_TRUE(done);
}

// Stretches where nothing of a one-loop sequence runs (pauses, a tween waiting for its place) are
// passed without walking the timeline. The first loop of the same timeline looped twice, which
// walks it every frame, must see every call and every value on the same frames.
TEST(TweenSequence, QuietStretchesPlayAsIfWalkedEveryFrame) {
    struct Case {
        float pause, gap, delay;
        bool killP = false;  // killed before play reaches it: the items behind it still play on time
    };
    const Case cases[] = {{0.3f, 0.2f, 0},  {0.01f, 0.5f, 0.1f},       {0.75f, 0.25f, 0.25f},
                          {0.25f, 0, 0},    {0.3f, 0.2f, 0, true},     {0.01f, 0.5f, 0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        auto play = [&c](int loops) {
            Runtime rt;
            Log log;
            Probe p, q;
            std::vector<float> values;
            Tween pTween = p.To(1, 0.2f).SetDelay(c.delay).OnComplete(Note(log, "p"));
            Sequence seq = NewSequence()
                               .AppendInterval(c.pause)
                               .AppendCallback(Note(log, "first"))
                               .AppendInterval(c.gap)
                               .Append(pTween)
                               .AppendInterval(c.gap)
                               .AppendCallback(Note(log, "second"))
                               .Join(q.To(1, 0.1f))
                               .AppendInterval(0.5f)
                               .SetLoops(loops);
            const auto frames = static_cast<int>((seq.Duration() - 0.25f) / Frame);
            for (int f = 0; f < frames; ++f) {
                if (c.killP && f == 2) pTween.Kill();
                rt.RunFrames(1);
                values.push_back(p.value);
                values.push_back(q.value);
            }
            return std::pair(log, values);
        };
        const auto once = play(1);
        EXPECT_EQ(once, play(2));
        EXPECT_EQ(once.first.size(), c.killP ? 2u : 3u);
    }
}

TEST(TweenSequence, RestartPutsEveryTweenBackToItsStart) {
    Runtime rt;
    // A path of two moves of one object: the second starts where the first ends. One loop is
    // 0.82 s, so the restart falls inside frame 50.
    Transform& t = GameObject::Create("t").GetTransform();
    NewSequence()
        .Append(LocalMove(t, {1, 0, 0}, 0.41f).SetEase(Ease::Linear))
        .Append(LocalMove(t, {2, 0, 0}, 0.41f).SetEase(Ease::Linear))
        .SetLoops(2);
    rt.RunFrames(50);
    EXPECT_NEAR(t.LocalPosition().x, (50 * Frame - 0.82f) / 0.41f, 1e-4f);
    rt.RunFrames(50);
    EXPECT_EQ(t.LocalPosition(), Vector3(2, 0, 0));
}

TEST(TweenSequence, CompletePlaysTheRestAtOnce) {
    Runtime rt;
    Probe x, y;
    Log log;
    Sequence seq = NewSequence()
                       .Append(x.To(1, 1.0f))
                       .AppendCallback(Note(log, "middle"))
                       .Append(y.To(2, 1.0f))
                       .OnComplete(Note(log, "done"));
    rt.RunFrames(10);
    seq.Kill(true);
    EXPECT_EQ(x.value, 1);
    EXPECT_EQ(y.value, 2);
    EXPECT_EQ(log, (Log{"10 middle", "10 done"}));
    const int sets = x.sets + y.sets;
    rt.RunFrames(120);
    EXPECT_EQ(x.sets + y.sets, sets);
}

TEST(TweenSequence, RunsItsTweensOnItsOwnClock) {
    Runtime rt;
    Time::SetTimeScale(0);
    Probe onReal, onGame;
    NewSequence().Append(onReal.To(1, 0.5f)).SetRealtime();
    NewSequence().Append(onGame.To(1, 0.5f).SetRealtime());  // the tween's own clock does not count
    rt.RunFrames(30);
    EXPECT_EQ(onReal.value, 1);
    EXPECT_EQ(onGame.value, 0);
}

TEST(TweenSequence, OwnerDestroyedEndsItButATweenTargetDestroyedEndsOnlyThatTween) {
    Runtime rt;
    GameObject& owner = GameObject::Create("owner");
    Transform& a = GameObject::Create("a").GetTransform();
    GameObject& doomed = GameObject::Create("doomed");
    Transform& b = GameObject::Create("b").GetTransform();
    bool linkedDone = false, otherDone = false;
    Sequence linked = NewSequence().Append(LocalMove(a, {1, 0, 0}, 1.0f)).SetLink(owner).OnComplete([&] {
        linkedDone = true;
    });
    Sequence other = NewSequence()
                         .Append(LocalMove(doomed.GetTransform(), {1, 0, 0}, 1.0f))
                         .Join(LocalMove(b, {0, 2, 0}, 1.0f))
                         .OnComplete([&] { otherDone = true; });
    rt.RunFrames(10);
    Destroy(owner);
    Destroy(doomed);
    EXPECT_FALSE(linked.IsActive());
    const Vector3 aStopped = a.LocalPosition();
    rt.RunFrames(60);  // doomed is freed by now: the sequence must not reach it
    EXPECT_EQ(a.LocalPosition(), aStopped);
    EXPECT_FALSE(linkedDone);
    EXPECT_EQ(b.LocalPosition(), Vector3(0, 2, 0));
    EXPECT_TRUE(otherDone);
    EXPECT_FALSE(other.IsActive());
}

}  // namespace
