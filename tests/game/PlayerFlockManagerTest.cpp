// The visible swarm: the chain through additions and removals, the stock and catching up, the
// trigger box's width, following and its end, and the spread at the goal; and the unit pool's
// queue and preload underneath.
#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/PlayerUnitPool.h"
#include "tests/game/SwarmFixture.h"
#include "tests/support/CaseNames.h"

namespace {

using namespace SwarmTest;

struct PlayerFlockManagerTest : SwarmFixture {
    // Checks that head -> Next -> ... is exactly Units(), with Prev pointing back, every unit active
    // and a child of the head's parent; returns the chain's length.
    static std::size_t CheckChain(const Swarm& s) {
        const auto& units = s.flock->Units();
        PlayerUnitNode* front = s.head;
        for (std::size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(front->Next(), units[i]) << "link " << i;
            EXPECT_EQ(units[i]->Prev(), front) << "back link " << i;
            EXPECT_TRUE(units[i]->GetGameObject().ActiveSelf()) << "unit " << i;
            EXPECT_EQ(units[i]->GetTransform().Parent(), s.head->GetTransform().Parent()) << "unit " << i;
            front = units[i];
        }
        EXPECT_EQ(front->Next(), nullptr) << "the tail has no Next";
        return units.size();
    }
    static Vector3 Local(const PlayerUnitNode* u) { return u->GetTransform().LocalPosition(); }
    static std::vector<Vector3> Positions(const Swarm& s) {
        std::vector<Vector3> out;
        for (const PlayerUnitNode* u : s.flock->Units())
            out.push_back(Local(u));
        return out;
    }
    static int LiveUnitNodes() {
        return static_cast<int>(Runtime::Current().Scenes().FindObjectsOfType<PlayerUnitNode>(false).size());
    }
};

TEST_F(PlayerFlockManagerTest, StartShowsTheCountWithTheFirstUnitAtTheHeadAndTheRestOnTheRing) {
    SetUnits(5);
    Settings settings;
    settings.headPosition = Vector3(0.7f, 0.2f, 1);
    Swarm s = MakeSwarm(settings);

    Frames(1);  // Start: the whole stock is made in this frame; the chain waits a frame for the signal
    EXPECT_EQ(s.flock->IdleCount(), 100);
    EXPECT_TRUE(s.flock->Units().empty());
    Frames(1);
    ASSERT_EQ(CheckChain(s), 5u);
    EXPECT_EQ(s.flock->IdleCount(), 95);
    const Vector3 head = Local(s.head);
    const Vector3 first = Local(s.flock->Units()[0]);
    EXPECT_NEAR(first.x, head.x, 1e-5f);
    EXPECT_NEAR(first.y, head.y, 1e-5f);
    const float r = settings.flockSizeMax * 0.5f;
    const float jitter = std::sqrt(0.5f);  // at most half a unit in x and in y
    for (std::size_t i = 0; i < 5; ++i) {
        const Vector3 p = Local(s.flock->Units()[i]);
        EXPECT_NEAR(p.z, head.z - settings.spaceZ * static_cast<float>(i + 1), 1e-4f) << "unit " << i;
        if (i == 0) continue;
        const float d = glm::length(Vector2(p.x - head.x, p.y - head.y));
        EXPECT_GE(d, r * 0.5f - jitter) << "unit " << i;
        EXPECT_LE(d, r + jitter) << "unit " << i;
    }
    // The ring turns by an arc of `space` on the outer circle per unit: the second unit starts at
    // angle pi, so left of the head.
    EXPECT_LT(Local(s.flock->Units()[1]).x - head.x, -r * 0.5f + jitter);
}

TEST_F(PlayerFlockManagerTest, GrowingAddsAtTheTailAndShrinkingTakesFromTheFront) {
    SetUnits(5);
    Swarm s = MakeSwarm();
    Frames(3);
    ASSERT_EQ(CheckChain(s), 5u);
    const std::vector<Vector3> five = Positions(s);

    SetUnits(8);  // one frame's change arrives as one call: three units at the tail
    Frames(1);
    ASSERT_EQ(CheckChain(s), 8u);
    std::vector<Vector3> eight = Positions(s);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(glm::length(eight[i] - five[i]), 0, 1e-4f) << "unit " << i << " stays";
    for (std::size_t i = 5; i < 8; ++i)
        EXPECT_NEAR(eight[i].z, eight[i - 1].z - 0.5f, 1e-4f) << "unit " << i << " one step behind";
    const PlayerUnitNode* third = s.flock->Units()[2];

    SetUnits(6);  // the two nearest the head go back to the pool
    Frames(1);
    ASSERT_EQ(CheckChain(s), 6u);
    EXPECT_EQ(s.flock->Units()[0], third);
    EXPECT_EQ(s.flock->IdleCount(), 94);
    Frames(120);  // the survivors glide to their new places behind the head
    const std::vector<Vector3> six = Positions(s);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(six[i].x, eight[i + 2].x, 1e-3f) << "unit " << i << " keeps its x";
        EXPECT_NEAR(six[i].y, eight[i + 2].y, 1e-3f) << "unit " << i << " keeps its y";
        EXPECT_NEAR(six[i].z, eight[i + 2].z + 2 * 0.5f, 1e-3f) << "unit " << i << " two steps closer";
    }

    SetUnits(0);  // an empty chain; the box keeps its last size
    const Vector3 size = s.box->Size();
    Frames(1);
    EXPECT_EQ(CheckChain(s), 0u);
    EXPECT_EQ(s.box->Size(), size);
    EXPECT_EQ(s.flock->IdleCount(), 100);
}

TEST_F(PlayerFlockManagerTest, TheStockLimitsWhatIsShownAndTheChainCatchesUpWhenUnitsComeBack) {
    SetUnits(150);
    Swarm s = MakeSwarm();
    Frames(3);
    const int made = LiveUnitNodes();
    ASSERT_EQ(CheckChain(s), 100u) << "never more than the stock";
    EXPECT_EQ(s.flock->IdleCount(), 0);
    const PlayerUnitNode* firstOfOld = s.flock->Units()[0];
    const PlayerUnitNode* thirtyFirst = s.flock->Units()[30];

    SetUnits(120);  // 30 leave the front, and the same 30 come back at the tail
    Frames(1);
    ASSERT_EQ(CheckChain(s), 100u);
    EXPECT_EQ(s.flock->Units()[0], thirtyFirst);
    EXPECT_EQ(s.flock->Units()[70], firstOfOld) << "returned units are rented again oldest first";

    struct Case {
        int count;
        std::size_t shown;
    };
    for (const Case c : {Case{60, 60}, Case{61, 61}, Case{400, 100}, Case{0, 0}, Case{100, 100}}) {
        SetUnits(c.count);
        Frames(1);
        EXPECT_EQ(CheckChain(s), c.shown) << "count " << c.count;
        EXPECT_EQ(s.flock->IdleCount(), 100 - static_cast<int>(c.shown)) << "count " << c.count;
    }
    EXPECT_EQ(LiveUnitNodes(), made) << "units are only activated and deactivated during the run";
    EXPECT_EQ(PlayData::Instance().UnitCount(), 100);
}

struct BoxCase {
    const char* name;
    float flockSizeMax;
    int units;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};
struct TriggerBoxTest : PlayerFlockManagerTest, ::testing::WithParamInterface<BoxCase> {};

TEST_P(TriggerBoxTest, SpansTheSwarmWithinOneAndTheFlockSize) {
    const BoxCase c = GetParam();
    SetUnits(c.units);
    Settings settings;
    settings.flockSizeMax = c.flockSizeMax;
    settings.headPosition = Vector3(2, 0, 0);  // the centre is measured from the head's x
    Swarm s = MakeSwarm(settings);
    Frames(3);
    ASSERT_EQ(s.flock->Units().size(), static_cast<std::size_t>(c.units));

    float a = 1e9f, b = -1e9f;
    for (const PlayerUnitNode* u : s.flock->Units()) {
        a = std::min(a, Local(u).x);
        b = std::max(b, Local(u).x);
    }
    const float width = s.box->Size().x;
    EXPECT_FLOAT_EQ(width, std::min(std::max(b - a, 1.0f), c.flockSizeMax));
    EXPECT_FLOAT_EQ(s.box->Size().y, width);
    EXPECT_EQ(s.box->Size().z, 1) << "depth kept";
    EXPECT_LE(width, c.flockSizeMax);
    if (c.flockSizeMax >= 1) {
        EXPECT_GE(width, 1.0f);
    }
    EXPECT_NEAR(s.box->Center().x, (a + b) * 0.5f - 2, 1e-5f);
    if (c.units == 1) {
        EXPECT_FLOAT_EQ(width, 1);
        EXPECT_NEAR(s.box->Center().x, 0, 1e-5f) << "centred on the one unit, relative to the head";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, TriggerBoxTest,
                         ::testing::Values(BoxCase{"OneUnit", 5, 1}, BoxCase{"WideSwarm", 5, 60},
                                           BoxCase{"NarrowRing", 2, 60}, BoxCase{"BelowOne", 0.5f, 30}),
                         TestCases::ByName);

// The event that ends the run.
struct EndCase {
    const char* name;
    GameEvent end;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};
struct FollowTest : PlayerFlockManagerTest, ::testing::WithParamInterface<EndCase> {};

TEST_P(FollowTest, UnitsTrailTheOneInFrontUntilTheRunEnds) {
    const GameEvent end = GetParam().end;
    SetUnits(3);
    Swarm s = MakeSwarm();  // unit sensitivity 0.5
    Frames(3);
    const Vector3 first = Local(s.flock->Units()[0]);
    const Vector3 second = Local(s.flock->Units()[1]);

    s.head->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    Frames(1);  // front to tail: the first closes half its gap, the second half of its new gap
    EXPECT_NEAR(Local(s.flock->Units()[0]).x, first.x + 0.5f, 1e-5f);
    EXPECT_NEAR(Local(s.flock->Units()[1]).x, second.x + 0.25f, 1e-5f);

    Publish(end);
    const std::vector<Vector3> before = Positions(s);
    s.head->GetTransform().SetLocalPosition(Vector3(-3, 0, 0));
    Frames(90);  // past the spread (Goal)
    const std::vector<Vector3> after = Positions(s);
    if (end == GameEvent::GameOver) {
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << "unit " << i;
    } else {
        EXPECT_EQ(after[0], before[0]) << "the first unit is not spread and no longer follows";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, FollowTest,
                         ::testing::Values(EndCase{"Goal", GameEvent::Goal},
                                           EndCase{"GameOver", GameEvent::GameOver}),
                         TestCases::ByName);

TEST_F(PlayerFlockManagerTest, AtTheGoalTheUnitsFanOutInLayersOfDepth) {
    SetUnits(80);
    Settings settings;
    settings.flockSizeMax = 4;
    Swarm s = MakeSwarm(settings);
    Frames(3);
    const Vector3 first = Local(s.flock->Units()[0]);

    Publish(GameEvent::Goal);
    Frames(61);  // the spread takes a second
    EXPECT_EQ(runtime.Tweens().TweenCount(), 0);

    EXPECT_EQ(Local(s.flock->Units()[0]), first) << "the first unit stays";
    float depth = 0;
    int layers = 1;
    for (std::size_t i = 1; i < s.flock->Units().size(); ++i) {
        const Vector3 p = Local(s.flock->Units()[i]);
        EXPECT_LE(std::abs(p.y), settings.flockSizeMax * 0.5f) << "unit " << i;
        EXPECT_FLOAT_EQ(p.z, depth) << "unit " << i;
        if (glm::length(Vector2(p.x, p.y)) >= settings.flockSizeMax) {  // the layer ends here
            depth -= 3;
            ++layers;
        }
    }
    EXPECT_GE(layers, 3) << "80 units fill several layers";
    EXPECT_EQ(CheckChain(s), 80u) << "the chain is left as it was";
}

// The pool under the swarm: a first-in first-out queue, and a preload that waits a frame after each
// batch and signals once.
struct UnitPoolTest : SwarmFixture {
    UnitPoolTest() {
        GameObject& unit = GameObject::Create("Unit");
        prefab = &unit.AddComponent<PlayerUnitNode>();
        parent = &GameObject::Create("Parent");
        pool = std::make_unique<PlayerUnitPool>(*prefab, &parent->GetTransform());
    }
    PlayerUnitNode* prefab;
    GameObject* parent;
    std::unique_ptr<PlayerUnitPool> pool;
};

TEST_F(UnitPoolTest, PreloadMakesBatchesAFrameApartThenSignalsOnce) {
    std::vector<std::pair<std::int64_t, int>> signals;  // frame, idle count
    auto preload =
        pool->PreloadAsync(10, 4).Subscribe([&] { signals.emplace_back(Time::FrameCount(), pool->Count()); },
                                            [&] { signals.emplace_back(-1, -1); });
    EXPECT_EQ(pool->Count(), 4) << "the first batch at once";
    Frames(1);
    EXPECT_EQ(pool->Count(), 8);
    Frames(1);
    EXPECT_EQ(pool->Count(), 10);
    EXPECT_TRUE(signals.empty()) << "one frame's wait after the last batch";
    Frames(1);
    ASSERT_EQ(signals.size(), 2u) << "a signal, then the end";
    EXPECT_EQ(signals[0].second, 10);
    EXPECT_EQ(signals[1].first, -1);
    Frames(3);
    EXPECT_EQ(signals.size(), 2u);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 10u);
    for (Transform* child : parent->GetTransform().Children())
        EXPECT_FALSE(child->GetGameObject().ActiveSelf());

    bool again = false;  // already stocked: signals at once, making nothing
    auto second = pool->PreloadAsync(10, 4).Subscribe([&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 10u);
}

TEST_F(UnitPoolTest, RentTakesTheOldestIdleAndMakesOneOnlyWhenNoneIsIdle) {
    PlayerUnitNode& a = pool->Rent();  // none idle: made now, under the parent, active
    EXPECT_TRUE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(a.GetTransform().Parent(), &parent->GetTransform());
    PlayerUnitNode& b = pool->Rent();
    PlayerUnitNode& c = pool->Rent();
    pool->Return(b);
    pool->Return(a);
    pool->Return(c);
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_EQ(&pool->Rent(), &b);
    EXPECT_EQ(&pool->Rent(), &a);
    pool->Return(b);
    EXPECT_EQ(&pool->Rent(), &c);
    EXPECT_EQ(&pool->Rent(), &b);
    EXPECT_EQ(pool->Count(), 0);

    std::vector<PlayerUnitNode*> order{&a, &b, &c};  // the queue wraps around and grows in order
    for (int i = 0; i < 30; ++i)
        order.push_back(&pool->Rent());
    for (PlayerUnitNode* u : order)
        pool->Return(*u);
    for (PlayerUnitNode* expected : order) {
        EXPECT_EQ(&pool->Rent(), expected);
        pool->Return(*expected);
    }
    EXPECT_EQ(pool->Count(), 33);
    PlayerUnitNode& rented = pool->Rent();
    pool->Clear();  // disposing destroys the idle ones only
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_TRUE(b.GetGameObject().IsDestroyed());
    EXPECT_FALSE(rented.GetGameObject().IsDestroyed()) << "still rented";
    Frames(1);
}

TEST_F(UnitPoolTest, DisposingTheSubscriptionStopsAPreload) {
    bool signalled = false;
    {
        auto preload = pool->PreloadAsync(10, 3).Subscribe([&] { signalled = true; });
        Frames(1);
        EXPECT_EQ(pool->Count(), 6);
    }
    Frames(5);
    EXPECT_EQ(pool->Count(), 6);
    EXPECT_FALSE(signalled);
}

}  // namespace
