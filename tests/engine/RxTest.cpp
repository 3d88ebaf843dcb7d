// Streams: synchronous delivery, the per-frame watching rule, operators and real-time sources,
// driven through the frame loop.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/rx/Watch.h"

using namespace Engine;
using namespace Engine::Rx;

namespace {
constexpr float Frame = 1.0f / 60;

// Members are destroyed in reverse order: the bag goes first and ends its subscriptions while the
// list they write to and the runtime still exist. Subjects local to a test body are gone even
// earlier.
struct RxTest : ::testing::Test {
    Runtime rt;
    std::vector<int> seen;
    CompositeDisposable bag;
    // The handler holds the fixture pointer, not a copy of the list, so several subscriptions made
    // with it share one log in delivery order.
    auto Record() {
        return [this](const int& v) { seen.push_back(v); };
    }
};
}  // namespace

TEST_F(RxTest, PublishReachesSubscribersInOrderBeforeReturning) {
    Subject<int> s;
    std::vector<int> order;
    // The index is captured by value; by reference, each handler would read the loop variable
    // after its end.
    for (int i = 0; i < 3; ++i) s.Subscribe([&order, i](int) { order.push_back(i); }).AddTo(bag);
    s.OnNext(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(RxTest, SubscribersAddedOrRemovedDuringAPublish) {
    Subject<int> s;
    // Both are declared before the first handler because it captures them by reference and fills
    // or ends them while a publish is running.
    Subscription second;
    Subscription late;
    s.Subscribe([&](int v) {
         seen.push_back(10 + v);
         second.Dispose();  // removed during the publish: not called afterwards
         // An empty subscription reads as disposed, so the first publish gets past this line and
         // makes the late one. The second publish returns here and adds no other.
         if (!late.IsDisposed() || v != 1) return;
         late = s.Subscribe([this](int w) { seen.push_back(30 + w); });  // hears only later publishes
     }).AddTo(bag);
    second = s.Subscribe([this](int v) { seen.push_back(20 + v); });
    s.OnNext(1);
    // Publishing 1 gives 11 only: 21 is missing because its subscriber was ended before its turn,
    // 31 because the late one joined too late.
    EXPECT_EQ(seen, (std::vector<int>{11}));
    s.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 32}));
}

TEST_F(RxTest, DisposedOrDroppedSubscriptionsHearNothing) {
    Subject<int> s;
    {
        // The subscription is owned by this variable, so leaving the block ends it without a
        // Dispose call.
        Subscription dropped = s.Subscribe(Record());
        s.OnNext(1);
    }
    Subscription kept = s.Subscribe(Record());
    kept.Dispose();
    s.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_FALSE(s.HasObservers());
}

// Many subscribers ended one by one, out of order, between publishes: the rest keep their order,
// and what an ended one held goes at once, not when its place is swept.
TEST_F(RxTest, EndingManySubscriptionsKeepsTheRestInOrder) {
    Subject<int> s;
    std::vector<Subscription> subscriptions;
    // Each handler keeps its own copy of this pointer, which makes the use count a count of
    // handlers still held in memory.
    const auto held = std::make_shared<int>(0);
    for (int i = 0; i < 100; ++i)
        subscriptions.push_back(s.Subscribe([this, i, held](int) { seen.push_back(i); }));
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) {
        // 37 shares no factor with 100, so the walk 0, 37, 74, 11, 48 and so on meets each index
        // exactly once.
        const int k = (i * 37) % 100;  // every index once, scattered
        if (k % 3 != 0) subscriptions[static_cast<std::size_t>(k)].Dispose();
    }
    for (int i = 0; i < 100; i += 3) expected.push_back(i);
    // The 34 multiples of 3 below 100 survive, so the count is 35 with the local pointer. It is
    // read before the next publish, which could otherwise hide a late release.
    EXPECT_EQ(held.use_count(), 1 + static_cast<long>(expected.size()));
    s.OnNext(1);
    EXPECT_EQ(seen, expected);
}

TEST_F(RxTest, DestroyingTheOwnerEndsItsSubscriptionsAtOnce) {
    Subject<int> s;
    GameObject& go = GameObject::Create();
    s.Subscribe(Record()).AddTo(go.Disposables());
    s.OnNext(1);
    Destroy(go);
    s.OnNext(2);  // same frame, before the object is removed
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(RxTest, SubjectOutlivedBySubscription) {
    Subscription sub;
    {
        Subject<int> s;
        sub = s.Subscribe(Record());
        s.OnNext(1);
    }
    sub.Dispose();  // the subject is gone: disposing is harmless
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(RxTest, OperatorsChain) {
    Subject<int> s, stop;
    bool completed = false;
    // 1 and 3 stop at the filter, 2 and 4 come out as 20 and 40. The value sent by the stop
    // subject is ignored; its arrival alone completes the chain, so 6 does not become 60.
    s.AsObservable()
        .Where([](int v) { return v % 2 == 0; })
        .Select([](int v) { return v * 10; })
        .TakeUntil(stop.AsObservable())
        .Subscribe(Record(), [&] { completed = true; })
        .AddTo(bag);
    for (int i = 1; i <= 4; ++i) s.OnNext(i);
    stop.OnNext(0);
    s.OnNext(6);
    EXPECT_EQ(seen, (std::vector<int>{20, 40}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(s.HasObservers()) << "TakeUntil leaves the source";
}

TEST_F(RxTest, TakeAndFirstLeaveTheSourceAfterEnough) {
    Subject<int> s;
    int completions = 0;
    s.AsObservable().Take(2).Subscribe(Record(), [&] { ++completions; }).AddTo(bag);
    s.AsObservable().First().Subscribe(Record(), [&] { ++completions; }).AddTo(bag);
    s.OnNext(1);
    s.OnNext(2);
    s.OnNext(3);
    // The publish of 1 reaches both chains and completes First; 2 reaches only Take, which then
    // completes too. Nobody is left for 3.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(s.HasObservers());
    // Skip swallows 4 and passes 5, which makes four entries in the log.
    s.AsObservable().Skip(1).Subscribe(Record()).AddTo(bag);
    s.OnNext(4);
    s.OnNext(5);
    EXPECT_EQ(seen.back(), 5);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RxTest, MergeDeliversEverySourceAndCompletesWithTheLast) {
    Subject<int> a, b;
    bool completed = false;
    // One finished source does not end the merged stream: 3 from the second source still arrives
    // after the first has completed.
    Merge(a.AsObservable(), b.AsObservable()).Subscribe(Record(), [&] { completed = true; }).AddTo(bag);
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    EXPECT_FALSE(completed);
    b.OnNext(3);
    b.OnCompleted();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(completed);
}

TEST_F(RxTest, WatcherDeliversAtOnceThenOncePerChangedFrame) {
    int value = 5;
    GameObject& owner = GameObject::Create();
    ObserveEveryValueChanged(owner, [&] { return value; }).Subscribe(Record()).AddTo(bag);
    EXPECT_EQ(seen, (std::vector<int>{5})) << "the current value arrives at once";

    // A frame without a change delivers nothing, so the 5 is not repeated.
    rt.Tick(Frame);
    value = 6;
    value = 7;  // two changes in one frame: one delivery
    rt.Tick(Frame);
    value = 0;
    value = 7;  // changes and changes back: not seen
    rt.Tick(Frame);
    EXPECT_EQ(seen, (std::vector<int>{5, 7}));

    bool completed = false;
    // A second watcher on the same owner shows the completion; its empty value handler leaves the
    // log to the first one.
    ObserveEveryValueChanged(owner, [&] { return value; }).Subscribe([](int) {}, [&] { completed = true; }).AddTo(bag);
    Destroy(owner);
    value = 8;
    rt.Tick(Frame);
    EXPECT_EQ(seen, (std::vector<int>{5, 7})) << "a destroyed owner stops its watchers";
    EXPECT_TRUE(completed);
}

TEST_F(RxTest, AStampedWatcherReadsItsSourceOnlyAfterTheStampMoved) {
    int stamp = 0, value = 1, reads = 0;
    GameObject& owner = GameObject::Create();
    // The comma expression counts the reading and then returns the value, so the counter shows
    // when the source is really consulted.
    ObserveEveryValueChanged(owner, Stamped([&] { return stamp; }, [&] { return ++reads, value; }))
        .Subscribe(Record())
        .AddTo(bag);
    // Subscribing takes the one reading; the three frames after it compare only the stamp.
    rt.RunFrames(3);
    EXPECT_EQ(reads, 1) << "the stamp stayed: the first reading serves";
    value = 2;
    rt.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{1})) << "a change the stamp does not show is not seen";
    ++stamp;
    // The first of these frames sees the moved stamp and reads 2; the second finds it unchanged
    // and does not read again.
    rt.RunFrames(2);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    ++stamp;  // moved, same value: read, not delivered
    rt.RunFrames(1);
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(RxTest, WatcherSeesChangesMadeByUpdatesOfTheSameFrame) {
    struct Bumper : Component {
        int* value;
        explicit Bumper(int* v) : value(v) {}
        void Update() override { ++*value; }
    };
    int value = 0;
    GameObject& go = GameObject::Create();
    go.AddComponent<Bumper>(&value);
    // Subscribing delivers 0. Each frame then raises the value in Update before the watcher
    // compares, so 1 and 2 arrive in the frames that made them.
    ObserveEveryValueChanged(go, [&] { return value; }).Subscribe(Record()).AddTo(bag);
    rt.RunFrames(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(RxTest, ThrottleFirstOnRealTime) {
    // Requests 0.3 s apart fall in one window; 0.6 s apart, they do not. Time scale plays no part.
    struct Case {
        int framesApart;
        std::size_t passed;
    };
    // At 60 frames a second, 18 frames are 0.3 s and 36 are 0.6 s, on either side of the 0.5 s
    // window.
    for (Case c : {Case{18, 1}, Case{36, 2}}) {
        Subject<int> s;
        seen.clear();
        Subscription sub = s.AsObservable().ThrottleFirst(0.5).Subscribe(Record());
        // In scaled time 36 frames would last only 0.06 s, and the second request would be held
        // back in both cases.
        Time::SetTimeScale(0.1f);
        s.OnNext(1);
        rt.RunFrames(c.framesApart);
        s.OnNext(2);
        EXPECT_EQ(seen.size(), c.passed) << c.framesApart;
    }
}

TEST_F(RxTest, BatchFrameGroupsUntilAWholeFrameWithoutEntries) {
    // Publishes, from its update, the entries scheduled for each frame (as trigger contacts would).
    struct Feeder : Component {
        Subject<int>* s;
        std::map<std::int64_t, std::vector<int>> plan;
        void Update() override {
            // Looking up a frame without a plan inserts an empty list, so the loop simply does
            // nothing there.
            for (int v : plan[Time::FrameCount()]) s->OnNext(v);
        }
    };
    Subject<int> s;
    auto& feeder = GameObject::Create().AddComponent<Feeder>();
    feeder.s = &s;
    // Frames 2 and 3 both have entries and join one group, which comes out in the quiet frame 4.
    // The entry of frame 6 waits for frame 7 in the same way.
    feeder.plan = {{2, {1, 2}}, {3, {3}}, {6, {4}}};
    std::vector<std::pair<std::int64_t, std::vector<int>>> groups;
    s.AsObservable()
        .BatchFrame()
        .Subscribe([&](const std::vector<int>& g) { groups.emplace_back(Time::FrameCount(), g); })
        .AddTo(bag);
    rt.RunFrames(8);
    using Groups = decltype(groups);
    EXPECT_EQ(groups, (Groups{{4, {1, 2, 3}}, {7, {4}}}));
}

TEST_F(RxTest, TimerIntervalAndDelayRunOnRealTime) {
    Time::SetTimeScale(0.25f);  // must not matter
    std::vector<std::int64_t> ticks;
    bool timerDone = false;
    Timer(0.5).Subscribe([&](std::int64_t) { ticks.push_back(Time::FrameCount()); }, [&] { timerDone = true; }).AddTo(bag);
    // 0.5 s is 30 frames, so the timer must stay silent through 29 and fire in the next one.
    rt.RunFrames(29);
    EXPECT_TRUE(ticks.empty());
    rt.Tick(Frame);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{30}));
    EXPECT_TRUE(timerDone);

    // First at once (this frame's timer phase), then every 0.1 s.
    std::vector<std::int64_t> hits;
    Subscription periodic = Timer(0, 0.1).Subscribe([&](std::int64_t n) { hits.push_back(n); });
    rt.RunFrames(30);
    // Due times count from the subscribe. Counted from the first firing in frame 1, with six
    // frames between hits, the sixth would fall in frame 31 and be missed.
    EXPECT_EQ(hits.size(), 6u);  // 0, 0.1, ..., 0.5 s
    periodic.Dispose();
    rt.RunFrames(30);
    EXPECT_EQ(hits.size(), 6u);

    Subject<int> s;
    // One second is 60 frames: nothing may arrive in the first 59.
    s.AsObservable().Delay(1.0).Subscribe(Record()).AddTo(bag);
    s.OnNext(4);
    rt.RunFrames(59);
    EXPECT_TRUE(seen.empty());
    rt.Tick(Frame);
    EXPECT_EQ(seen, (std::vector<int>{4}));

    std::vector<std::int64_t> intervals;
    // Unlike the timer with a zero first delay, an interval waits a full period before its first
    // tick. Four periods of 15 frames give the numbers 0 to 3.
    Subscription iv = Interval(0.25).Subscribe([&](std::int64_t n) { intervals.push_back(n); });
    rt.RunFrames(60);
    EXPECT_EQ(intervals, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

TEST_F(RxTest, EveryUpdateAndEveryFixedUpdate) {
    int updates = 0, fixed = 0;
    EveryUpdate().Subscribe([&] { ++updates; }).AddTo(bag);
    EveryFixedUpdate().Subscribe([&] { ++fixed; }).AddTo(bag);
    rt.RunFrames(60);
    EXPECT_EQ(updates, 60);
    // Sixty frames make one second, which holds 50 fixed steps of 0.02 s.
    EXPECT_EQ(fixed, 50);
}

TEST_F(RxTest, MessageBrokerChannelsByType) {
    struct Hit {
        int damage;
    };
    MessageBroker& hub = MessageBroker::Default();
    hub.Publish(Hit{1});  // nobody listens: nothing happens
    hub.Receive<Hit>().Subscribe([&](const Hit& h) { seen.push_back(h.damage); }).AddTo(bag);
    // The sign tells the two channels apart in the shared log: a hit of 3 is stored as 3, the
    // plain integer 5 as -5.
    hub.Receive<int>().Subscribe([&](int v) { seen.push_back(-v); }).AddTo(bag);
    hub.Publish(Hit{3});
    hub.Publish(5);
    EXPECT_EQ(seen, (std::vector<int>{3, -5}));
}

TEST_F(RxTest, CompositeDisposableAddedAfterDisposeEndsAtOnce) {
    Subject<int> s;
    // A disposed bag stays closed: what is added later is ended on the spot instead of being kept,
    // so the publish finds no listener.
    bag.Dispose();
    s.Subscribe(Record()).AddTo(bag);
    s.OnNext(1);
    EXPECT_TRUE(seen.empty());
}
