// The swarm's contacts: gate arithmetic as the unit count sees it, gimmicks met together acting
// once, the hold at a breakable obstacle, the goal, and blood drops counted once; each with its sound.
#include <climits>

#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/Audio.h"
#include "game/BloodDropCollider.h"
#include "tests/game/CourseFixture.h"

namespace {

using namespace CourseTest;

// Moves a swarm's box onto gates, obstacles, the goal and drops, then reads what the contact did
// from the unit count, the locomotion, the events, the vibrations and the sounds heard. Most tests
// take a Step while the swarm is still clear, so that the move which follows is a fresh entry, and
// then step long enough for the contact to be handled.
struct PlayerColliderTest : CourseFixture {
    // A drop effect whose instances are easy to count under the swarm's box.
    static EffectTemplate DropEffect() {
        // The name "DropFx" is what DropEffects looks for among the swarm's children, so the two
        // must change together.
        return EffectTemplate(
            ObjectTemplate::FromContent("Effects/TestDrop", nlohmann::json{{"name", "DropFx"}}));
    }
    // Counts only direct children of the swarm and leaves out those already marked destroyed. Each
    // match adds 1 through the bool.
    static int DropEffects(const Swarm& swarm) {
        int n = 0;
        for (const Transform* child : swarm.object->GetTransform().Children())
            n += child->GetGameObject().Name() == "DropFx" && !child->GetGameObject().IsDestroyed();
        return n;
    }
};

TEST_F(PlayerColliderTest, AGateRecountsTheSwarmAndIsUsedUp) {
    struct Case {
        int type;  // a CalcType, or a value no operation has
        int rhs;
        int before;
        int after;
        const char* label;
    };
    // Types 0 to 3 add, subtract, multiply and divide. Half of INT_MAX times 3 is about 3.2
    // billion, so it stops at INT_MAX; 10 / 3 drops the fraction and gives 3, and 1 / 2 gives 0.
    // Type 7 matches no operation: the label is empty and the count stays at 5, yet the gate is
    // still used up.
    const Case cases[] = {
        {0, 10, 10, 20, "+10"},
        {0, 0, 7, 7, "+0"},
        {0, INT_MAX, INT_MAX - 5, INT_MAX, "+2147483647"},  // saturates, never wraps negative
        {1, 5, 3, 0, "-5"},                                 // below 0: the count stops at 0
        {1, 50, 30, 0, "-50"},
        {2, 2, 0, 0, "\u00D72"},
        {2, 1, 9, 9, "\u00D71"},
        {2, 3, INT_MAX / 2, INT_MAX, "\u00D73"},
        {3, 3, 10, 3, "\u00F73"},
        {3, 2, 1, 0, "\u00F72"},
        {3, 0, 10, 0, "\u00F70"},  // a divisor of 0 empties the swarm
        {7, 4, 5, 5, ""},
    };
    Swarm swarm = MakeSwarm({0, 0, -10}, Vector3(2), DropEffect());
    // One swarm serves all the cases and its effects pile up, so this is a running total: five of
    // the twelve cases lower the count.
    int drops = 0;
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each gate stands 20 m past the last one, so the used gates stay behind and play no part
        // in the next case.
        z += 20;
        GameObject& gate = Gate(static_cast<CalcType>(c.type), c.rhs, {0, 0, z});
        EXPECT_EQ(gate.GetComponent<GimmickCalculator>()->ToString(), c.label);
        SetUnits(c.before);
        // Taken just before the move, so the check below sees only what this gate adds.
        const std::size_t vibrations = Vibrations().size();
        swarm.MoveTo({0, 0, z});
        // One step for the entry, one quiet step that closes the group of gimmicks, and one to
        // spare.
        Step(3);
        EXPECT_EQ(Units(), c.after);
        EXPECT_FALSE(gate.GetComponent<BoxCollider>()->Enabled()) << "used up, whatever the result";
        EXPECT_EQ(Vibrations().size(), vibrations + 1) << "the impact plays whatever the result";
        // Fatal on purpose: reading back() of an empty list is undefined.
        ASSERT_FALSE(Engine::Audio::HeardEffects().empty());
        EXPECT_EQ(Engine::Audio::HeardEffects().back().name, c.after < c.before ? "GateLoss" : "GateGain")
            << "a bright chime for a gain (or no change), a low one for a loss";
        if (c.after < c.before) ++drops;
        EXPECT_EQ(DropEffects(swarm), drops) << "the drop effect only when the count fell";
        // Standing in a used gate does nothing more.
        Step(30);  // past the haptic throttle
        EXPECT_EQ(Units(), c.after);
        // Half way to the next gate, so the swarm has left this one before it enters another.
        swarm.MoveTo({0, 0, z + 10});
        Step(1);
    }
}

TEST_F(PlayerColliderTest, GimmicksMetCloseTogetherActOnceThroughTheNearest) {
    // A pair side by side, both entered in one frame: the nearer (x2) acts, the other is off.
    {
        SetUnits(10);
        // The box is 8 wide around x 1 and so spans -3 to 5, over the centres of both gates. They
        // lie 3.6 and 1.6 away from the swarm, which makes the multiplier the nearer.
        Swarm swarm = MakeSwarm({1, 0, -10}, Vector3(8, 2, 1));
        GameObject& add = Gate(CalcType::Addition, 10, {-2.6f, 0, 5});
        GameObject& mul = Gate(CalcType::Multiplication, 2, {2.6f, 0, 5});
        Step();
        swarm.MoveTo({1, 0, 5});
        Step();
        EXPECT_EQ(Units(), 10) << "the group closes only after a whole frame with no entry";
        // This is the quiet frame, and the group acts in it. One gate alone gives 20; both in turn
        // would give 30 or 40.
        Step();
        EXPECT_EQ(Units(), 20);
        // The gate that did not act is switched off as well, so it cannot fire later while the
        // swarm is still inside.
        EXPECT_FALSE(add.GetComponent<BoxCollider>()->Enabled());
        EXPECT_FALSE(mul.GetComponent<BoxCollider>()->Enabled());
        Step(10);
        EXPECT_EQ(Units(), 20);
        Destroy(*swarm.object);
        Step();
    }
    // x2 entered first, +10 some frames later; the swarm ends beside the +10. One frame apart they
    // form one group and only the +10 acts; with a quiet frame between, both act in turn.
    struct Case {
        int framesApart;
        int after;
    };
    // One frame apart, the second entry arrives before a quiet frame and joins the group, so one
    // operation takes 10 to 20. Two frames apart, the second frame is quiet: 10 is doubled to 20
    // and the later gate makes it 30.
    for (Case c : {Case{1, 20}, Case{2, 30}}) {
        SCOPED_TRACE(c.framesApart);
        SetUnits(10);
        // The gates of the first case are left standing at z 100, so the second case plays at 200,
        // out of their reach.
        const float z = 100.0f * static_cast<float>(c.framesApart);
        Swarm swarm = MakeSwarm({-2.6f, 0, z - 10});
        Gate(CalcType::Multiplication, 2, {-2.6f, 0, z});
        Gate(CalcType::Addition, 10, {2.6f, 0, z});
        Step();
        swarm.MoveTo({-2.6f, 0, z});
        Step(c.framesApart);
        swarm.MoveTo({2.6f, 0, z});
        Step(3);
        EXPECT_EQ(Units(), c.after);
        Destroy(*swarm.object);
        Step();
    }
}

TEST_F(PlayerColliderTest, SetFitsTheBoxToTheSwarm) {
    Swarm swarm = MakeSwarm({0, 0, 0}, Vector3(2, 2, 3));
    swarm.box->SetCenter({0.5f, 1, 2});
    // The first value becomes the centre's x, the second both width and height. The centre's y and
    // z and the depth stay, which is why they start with values of their own.
    swarm.contacts->Set(-1.5f, 4);
    EXPECT_EQ(swarm.box->Center(), Vector3(-1.5f, 1, 2));
    EXPECT_EQ(swarm.box->Size(), Vector3(4, 4, 3));
}

TEST_F(PlayerColliderTest, ABreakableObstacleHoldsTheSwarmUntilItsColliderIsOff) {
    Swarm swarm = MakeSwarm({0, 0, -10});
    GameObject& steer = GameObject::Create("Steer", &swarm.object->GetTransform());
    // Starts 2 to the side, so the return to the middle during the hold can be seen.
    steer.GetTransform().SetLocalPosition({2, 0, 0});
    swarm.locomotion->horizontalLocomotion = &steer;
    GameObject& wall = Trigger("Wall", "BreakableObstacle", {0, 0, 0}, Vector3(12, 4, 1));
    auto* wallBox = wall.GetComponent<BoxCollider>();
    Step();
    // The swarm has to be moving first, or a stop at the wall would prove nothing.
    GameEventManager::Notify(GameEvent::Start);
    ASSERT_TRUE(swarm.locomotion->IsMovable());

    swarm.MoveTo({0, 0, 0});
    Step();
    EXPECT_FALSE(swarm.locomotion->IsMovable()) << "stopped in the frame of the contact";
    EXPECT_TRUE(swarm.contacts->IsHolding());
    Step(25);  // 0.5 s: the steering is back in the middle
    EXPECT_NEAR(steer.GetTransform().LocalPosition().x, 0, 1e-5f);
    // Two more seconds with the wall still up: the hold must not run out by itself.
    Step(100);
    EXPECT_FALSE(swarm.locomotion->IsMovable()) << "held for as long as the obstacle stands";

    // The collider going off is the only thing changed here, so it alone ends the hold.
    wallBox->SetEnabled(false);
    Step();
    EXPECT_TRUE(swarm.locomotion->IsMovable()) << "on in the first frame the collider is off";
    EXPECT_FALSE(swarm.contacts->IsHolding());
}

// Abandoning differs from releasing: the contact stops waiting for the obstacle but leaves the
// swarm stopped, so a late break cannot set it moving after the run or the stage has ended.
TEST_F(PlayerColliderTest, TheEndOfTheRunOrOfTheNetsAbandonsAHoldAndTheNextObstacleHoldsAgain) {
    for (GameEvent end : {GameEvent::GameOver, GameEvent::MultiplierEnd}) {
        SCOPED_TRACE(Zumbra::ToString(end));
        Swarm swarm = MakeSwarm({0, 0, -10});
        GameObject& first = Trigger("First", "BreakableObstacle", {0, 0, 0}, Vector3(12, 4, 1));
        GameObject& second = Trigger("Second", "BreakableObstacle", {0, 0, 20}, Vector3(12, 4, 1));
        Step();
        GameEventManager::Notify(GameEvent::Start);
        swarm.MoveTo({0, 0, 0});
        Step();
        ASSERT_TRUE(swarm.contacts->IsHolding());
        GameEventManager::Notify(end);
        Step();
        EXPECT_FALSE(swarm.contacts->IsHolding());
        // This would release a hold still in force; here it comes after the hold was abandoned.
        first.GetComponent<BoxCollider>()->SetEnabled(false);
        Step(3);
        EXPECT_FALSE(swarm.locomotion->IsMovable()) << "an abandoned hold lets nothing go";

        // Nothing else sets the swarm moving again, so the test does it by hand before trying the
        // second obstacle.
        swarm.locomotion->SetIsMovable(true);
        swarm.MoveTo({0, 0, 20});
        Step();
        EXPECT_FALSE(swarm.locomotion->IsMovable());
        // An abandoned hold must leave no state behind that would block or spoil the next one,
        // which has to stop the swarm and let it go as usual.
        EXPECT_TRUE(swarm.contacts->IsHolding());
        second.GetComponent<BoxCollider>()->SetEnabled(false);
        Step();
        EXPECT_TRUE(swarm.locomotion->IsMovable());
        // The next pass puts its obstacles in the same places, so all three objects have to go
        // first.
        for (GameObject* o : {swarm.object, &first, &second})
            Destroy(*o);
        Step();
    }
}

TEST_F(PlayerColliderTest, EveryGoalEntryAnnouncesTheGoalAndBuzzes) {
    Swarm swarm = MakeSwarm({0, 0, -10});
    Trigger("Goal", "Goal", {0, 0, 0}, Vector3(20, 4, 1));
    Step();
    swarm.MoveTo({0, 0, 0});
    Step();
    EXPECT_EQ(Count(events, GameEvent::Goal), 1u);
    ASSERT_EQ(Vibrations().size(), 1u);
    EXPECT_TRUE(Vibrations()[0].pattern) << "the success notification";
    Step(5);
    EXPECT_EQ(Count(events, GameEvent::Goal), 1u) << "staying inside is not a new entry";
    // Leaving and coming back is a new entry, so the goal is announced again; nothing limits it to
    // once a run.
    swarm.MoveTo({0, 0, -10});
    Step();
    swarm.MoveTo({0, 0, 0});
    Step();
    EXPECT_EQ(Count(events, GameEvent::Goal), 2u);
}

TEST_F(PlayerColliderTest, ABloodDropCountsOnceAndIsGone) {
    Swarm swarm = MakeSwarm({0, 0, -10});
    GameObject& drop = Trigger("Drop", "Untagged", {0, 0, 0});
    drop.AddComponent<BloodDropCollider>(drop.GetComponent<BoxCollider>());
    // The handle turns false when the object is gone, so it can be asked after the drop has been
    // destroyed.
    Handle<GameObject> dropHandle(drop);
    // Something that is not the swarm passes through first.
    GameObject& other = Trigger("Other", "Untagged", {0, 0, -10});
    // A moving body that is not the swarm: the drop has to check who touched it, not count any
    // contact.
    other.AddComponent<Rigidbody>().SetKinematic(true);
    Step();
    other.GetTransform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(PlayData::Instance().BloodDropCount(), 0);
    swarm.MoveTo({0, 0, 0});
    // Ten steps inside leave time for a second count, if the drop allowed one.
    Step(10);
    EXPECT_EQ(PlayData::Instance().BloodDropCount(), 1);
    EXPECT_FALSE(dropHandle) << "collected drops leave the course";
    // One buzz and one sound for the whole test show that the reaction as a whole ran once, and
    // not at all for the other object.
    EXPECT_EQ(Vibrations().size(), 1u);
    EXPECT_EQ(Engine::Audio::HeardCount("Drop"), 1);
}

}  // namespace
