// The goal nets: hidden behind their switch as shipped; switched on, the swarm breaks them one after
// another by spending units and the nets broken set the multiplier. And the row's one manager.
#include <algorithm>

#include "game/BlendShapeMesh.h"
#include "game/MultiplierNet.h"
#include "game/MultiplierNetManager.h"
#include "tests/game/CourseFixture.h"

namespace {

using namespace CourseTest;

// Builds rows of nets, runs a swarm into them and reads the outcome from the unit count, the
// recorded events and the nets themselves. Contacts and events are given a Step before their
// effect is checked, while CurrentNet and IsClashedAll follow the colliders' enabled state at
// once. The stage switch is static and outlives a test, so a test that needs the stage overrides
// it before building its row, and the fixture drops the override at the end.
struct MultiplierNetTest : CourseFixture {
    // Runs even when a test stops at a fatal assertion, so an override cannot leak into the next
    // test, which may rely on the shipped setting.
    ~MultiplierNetTest() override { MultiplierNetManager::OverrideStageSwitchForTests(std::nullopt); }

    // A row of nets 10 m apart, each with a whole look (shown) and a torn one (hidden).
    static MultiplierNetManager& MakeRow(int count, int hp, float interval = 0.1f) {
        // With a count of 3 the nets stand at z 10, 20 and 30. The manager's list keeps this
        // order, and the tests count on it when they index the nets or share out the damage.
        GameObject& row = GameObject::Create("Nets");
        std::vector<ComponentRef<MultiplierNet>> nets;
        for (int i = 0; i < count; ++i) {
            GameObject& go =
                Trigger("Net" + std::to_string(i), "BreakableObstacle",
                        {0, 0, 10.0f * static_cast<float>(i + 1)}, Vector3(6, 4, 1), &row.GetTransform());
            // The child names matter: the break test looks up "Whole" and "Torn" by name to see
            // which look is shown.
            auto& mesh = GameObject::Create("Whole", &go.GetTransform()).AddComponent<BlendShapeMesh>();
            GameObject::Create("Torn", &go.GetTransform()).SetActive(false);
            auto& net = go.AddComponent<MultiplierNet>();
            net.hp = hp;
            net.hitInterval = interval;
            net.collider = go.GetComponent<BoxCollider>();
            net.netRenderer = &mesh;
            nets.emplace_back(net);
        }
        auto& manager = row.AddComponent<MultiplierNetManager>();
        manager.nets = std::move(nets);
        return manager;
    }
};

TEST_F(MultiplierNetTest, SwitchedOffAsShippedTheNetsStayHiddenAndTheRateStaysOne) {
    // Checked first because an override left on would make every hidden-row check below fail for
    // the wrong reason.
    ASSERT_FALSE(MultiplierNetManager::IsStageEnabled());
    SetUnits(50);
    MultiplierNetManager& manager = MakeRow(3, 5);
    MakeSwarm({0, 0, 10});  // where the first net would be
    Step();
    EXPECT_FALSE(manager.GetGameObject().ActiveSelf());
    GameEventManager::Notify(GameEvent::MultiplierStart);
    // 200 steps are 4 s of fixed time, far more than three nets of 5 points need at a hit interval
    // of 0.1, so an untouched count means that no hit came at all.
    Step(200);
    EXPECT_FALSE(manager.GetGameObject().ActiveSelf());
    EXPECT_EQ(Units(), 50) << "a hidden net takes nothing";
    EXPECT_FLOAT_EQ(PlayData::Instance().MultiplierRate, 1);
    EXPECT_EQ(Count(events, GameEvent::MultiplierEnd), 0u);
}

TEST_F(MultiplierNetTest, SwitchedOnTheSwarmBreaksNetsUntilItIsUsedUpOrTheRowIsDown) {
    // The nets take units in order, 5 to a break. With 3 units the first net is only damaged and
    // the rate is 0.1; with 8 the first breaks, the second takes 3 and the rate is 0.2; with 20
    // all three break for 15, 5 units are left and the rate is 0.6.
    struct Case {
        int units;
        int unitsLeft;
        int broken;
        float rate;
    };
    // Three nets of 5 points.
    for (Case c : {Case{3, 0, 0, 0.1f}, Case{8, 0, 1, 0.2f}, Case{20, 5, 3, 0.6f}}) {
        SCOPED_TRACE(c.units);
        MultiplierNetManager::OverrideStageSwitchForTests(true);
        // The event log and the rate are shared by the passes of this loop, so both go back to
        // their starting values; otherwise the single MultiplierEnd expected below would be
        // counted on top of earlier ones.
        events.clear();
        PlayData::Instance().MultiplierRate = 1;
        SetUnits(c.units);
        MultiplierNetManager& manager = MakeRow(3, 5);
        // Starts 20 m short of the first net, so nothing touches before the stage opens.
        Swarm swarm = MakeSwarm({0, 0, -10});
        Step();
        EXPECT_FALSE(manager.GetGameObject().ActiveSelf()) << "hidden until the stage begins";
        GameEventManager::Notify(GameEvent::MultiplierStart);
        Step();
        EXPECT_TRUE(manager.GetGameObject().ActiveSelf());

        // The swarm flies at the current net, as the locomotion does during the stage.
        int frames = 0;
        // The cap of 600 steps turns a stage that never ends into a failed count below instead of
        // an endless loop.
        while (Count(events, GameEvent::MultiplierEnd) == 0 && frames++ < 600) {
            // Asked again on every pass, so the swarm moves on as soon as a net breaks. The
            // pointer is null once no net stands.
            if (Transform* net = manager.CurrentNet()) swarm.MoveTo(net->Position());
            Step();
        }
        EXPECT_EQ(Count(events, GameEvent::MultiplierEnd), 1u);
        EXPECT_EQ(Units(), c.unitsLeft);
        EXPECT_EQ(manager.BrokenCount(), c.broken);
        // The stage ends both when the units run out and when the row is down; only the second
        // counts as clashed.
        EXPECT_EQ(manager.IsClashedAll(), c.broken == 3);
        EXPECT_FLOAT_EQ(PlayData::Instance().MultiplierRate, c.rate);
        int left = c.units;  // each net takes what it can, in order
        for (const auto& ref : manager.nets) {
            MultiplierNet* net = ref.Get();
            const int taken = std::min(5, left);
            left -= taken;
            // For 8 units the three nets read 5, 3 and 0: damage stops at the net's own points and
            // the rest goes to the next one.
            EXPECT_EQ(net->Damage(), taken);
            const bool broken = !net->IsAlive();
            EXPECT_EQ(broken, taken == 5);
            Transform& t = net->GetTransform();
            EXPECT_EQ(t.Find("Whole")->GetGameObject().ActiveSelf(), !broken)
                << "the look is swapped at the break";
            EXPECT_EQ(t.Find("Torn")->GetGameObject().ActiveSelf(), broken);
        }
        Step(100);
        EXPECT_EQ(Count(events, GameEvent::MultiplierEnd), 1u) << "the stage ends once";
        // The old row has to go before the next pass builds its own, since a manager added beside
        // a living one removes itself.
        Destroy(manager.GetGameObject());
        Destroy(*swarm.object);
        Step();
    }
}

TEST_F(MultiplierNetTest, TheCurrentNetSkipsBrokenOnesAndIsNoneAtTheEnd) {
    MultiplierNetManager& manager = MakeRow(3, 5);
    // Switching a box off stands in for a break here, so the order can be tested without a swarm,
    // a stage or a single Step.
    auto box = [&manager](std::size_t i) {
        return manager.nets[i]->GetGameObject().GetComponent<BoxCollider>();
    };
    EXPECT_EQ(manager.CurrentNet(), &manager.nets[0]->GetTransform());
    box(0)->SetEnabled(false);
    EXPECT_EQ(manager.CurrentNet(), &manager.nets[1]->GetTransform());
    // The last net goes down out of turn while the middle one stands, so the current net must be
    // the first in the list that is still enabled, not the one after the latest break.
    box(2)->SetEnabled(false);
    EXPECT_EQ(manager.CurrentNet(), &manager.nets[1]->GetTransform());
    EXPECT_FALSE(manager.IsClashedAll());
    box(1)->SetEnabled(false);
    EXPECT_EQ(manager.CurrentNet(), nullptr);
    EXPECT_TRUE(manager.IsClashedAll());
    manager.nets.clear();
    EXPECT_TRUE(manager.IsClashedAll()) << "an empty row counts as cleared";
}

TEST_F(MultiplierNetTest, TheSceneHasOneManagerFoundEvenWhenHidden) {
    EXPECT_EQ(MultiplierNetManager::Instance(), nullptr);
    MultiplierNetManager& first = MakeRow(1, 5);
    // The row is already inactive here, before any Step, so the lookup below has to reach inactive
    // objects too.
    EXPECT_FALSE(first.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(MultiplierNetManager::Instance(), &first);
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<MultiplierNetManager>();
    // Destroyed within AddComponent itself; no Step is needed, and the first manager keeps its
    // place.
    EXPECT_TRUE(second.IsDestroyed()) << "a second manager removes itself";
    EXPECT_EQ(MultiplierNetManager::Instance(), &first);
    Destroy(first.GetGameObject());
    Step();
    EXPECT_EQ(MultiplierNetManager::Instance(), nullptr);
    // Once the old manager is gone the place is free again, so a new row is accepted and found.
    MultiplierNetManager& next = MakeRow(1, 5);
    EXPECT_EQ(MultiplierNetManager::Instance(), &next);
}

}  // namespace
