// The boss: only on boss levels; its rhythm after Start, the spray that hits a swarm standing in it
// again after every re-arm, and the end of its attacks at the goal or at game over.
#include "engine/anim/Animator.h"
#include "game/BossSpray.h"
#include "game/FollowAlongCourse.h"
#include "tests/game/CourseFixture.h"

namespace {

using namespace CourseTest;

struct BossSprayTest : CourseFixture {
    static constexpr int BossLevel = 5;  // the last of an area of five

    struct Boss {
        GameObject* object;
        Animator* animator;
        GameObject* particle;
        BoxCollider* spray;
    };
    // The boss at height 3, kept 16 m ahead of a still swarm as the main scene keeps it; its
    // spray's trigger, off until an attack, covers the origin.
    static Boss MakeBoss() {
        GameObject& go = GameObject::Create("Boss");
        go.GetTransform().SetLocalPosition({0, 3, 20});
        auto& follow = go.AddComponent<FollowAlongCourse>();
        GameObject& swarm = GameObject::Create("Swarm");
        swarm.GetTransform().SetPosition({0, 0, 4});
        follow.target = swarm;
        follow.ahead = 16;
        follow.height = 3;
        auto& animator = go.AddComponent<Animator>();
        for (const char* state : {"Move", "Left", "Right"})
            animator.AddState(state, 1, true);
        GameObject& particle = GameObject::Create("Spray", &go.GetTransform());
        particle.SetActive(false);
        GameObject& spray =
            Trigger("SprayZone", "Gimmick", {0, -3, -20}, Vector3(6, 4, 6), &go.GetTransform());
        spray.AddComponent<GimmickCalculator>(CalcType::Subtraction, 1);
        spray.SetActive(false);
        auto& boss = go.AddComponent<BossSpray>();
        boss.animator = &animator;
        boss.sprayParticle = &particle;
        boss.collider = spray.GetComponent<BoxCollider>();
        return Boss{&go, &animator, &particle, spray.GetComponent<BoxCollider>()};
    }
    // Seconds of game time from Start to each attack announcement.
    std::vector<double> attacks;
    double startedAt = 0;
    void Listen() {
        GameEventManager::OnReceivedAsObservable({GameEvent::BossLeftAttack, GameEvent::BossRightAttack})
            .Subscribe([this] { attacks.push_back(Time::Elapsed() - startedAt); })
            .AddTo(_listen);
    }
    void StartRun() {
        startedAt = Time::Elapsed();
        GameEventManager::Notify(GameEvent::Start);
    }
    Rx::CompositeDisposable _listen;
    ~BossSprayTest() override { _listen.Dispose(); }
};

TEST_F(BossSprayTest, OnAnOrdinaryLevelTheBossIsNeverShown) {
    PlayData::Instance().PlayingLevel = 1;
    Listen();
    Boss boss = MakeBoss();
    Frames(1);
    EXPECT_FALSE(boss.object->ActiveSelf());
    StartRun();
    Frames(600);
    EXPECT_TRUE(attacks.empty());
    EXPECT_EQ(Count(events, GameEvent::BossLeftAttack) + Count(events, GameEvent::BossRightAttack), 0u);
}

TEST_F(BossSprayTest, AttacksComeASecondAfterStartThenEveryFourAndAHalfSeconds) {
    PlayData::Instance().PlayingLevel = BossLevel;
    Listen();
    Boss boss = MakeBoss();
    Frames(30);
    EXPECT_TRUE(attacks.empty()) << "idle until Start";
    StartRun();
    Frames(60 * 15);
    ASSERT_EQ(attacks.size(), 4u);
    EXPECT_NEAR(attacks[0], 1.0, 1e-3);
    for (std::size_t i = 1; i < attacks.size(); ++i)
        EXPECT_NEAR(attacks[i] - attacks[i - 1], 4.5, 1e-3) << i;
    EXPECT_EQ(Count(events, GameEvent::BossLeftAttack) + Count(events, GameEvent::BossRightAttack), 4u);
    EXPECT_TRUE(boss.object->ActiveSelf());
}

TEST_F(BossSprayTest, OneAttackSpraysForOnePointSevenSecondsAndHitsAStandingSwarmFourTimes) {
    PlayData::Instance().PlayingLevel = BossLevel;
    Listen();
    SetUnits(100);
    Boss boss = MakeBoss();
    MakeSwarm({0, 0, 0});  // standing where the spray comes down
    Frames(1);
    StartRun();
    Frames(60);  // 1 s: the announcement
    ASSERT_EQ(attacks.size(), 1u);
    const bool left = Count(events, GameEvent::BossLeftAttack) == 1;
    Frames(1);
    EXPECT_EQ(boss.animator->GetCurrentAnimatorStateInfo().name, left ? "Left" : "Right");
    EXPECT_FALSE(boss.particle->ActiveSelf());
    Frames(59);  // 1 s more: the spray is seen
    EXPECT_TRUE(boss.particle->ActiveSelf());
    EXPECT_FALSE(boss.spray->GetGameObject().ActiveSelf());
    Frames(18);  // 0.3 s more: the spray is dangerous
    EXPECT_TRUE(boss.spray->GetGameObject().ActiveSelf());
    EXPECT_EQ(Units(), 100);
    Frames(102);  // 1.7 s of spray
    EXPECT_FALSE(boss.particle->ActiveSelf());
    EXPECT_FALSE(boss.spray->GetGameObject().ActiveSelf());
    EXPECT_EQ(Units(), 96) << "hit on entry and after each of three re-arms";
    Frames(1);
    EXPECT_EQ(boss.animator->GetCurrentAnimatorStateInfo().name, "Move");
    Frames(270);  // to the end of the next attack's spray
    EXPECT_EQ(attacks.size(), 2u);
    EXPECT_EQ(Units(), 92);
}

TEST_F(BossSprayTest, GoalAndGameOverEndTheAttacksAndTheGoalSendsTheBossAway) {
    for (GameEvent end : {GameEvent::Goal, GameEvent::GameOver}) {
        SCOPED_TRACE(Zumbra::ToString(end));
        PlayData::Instance().PlayingLevel = BossLevel;
        attacks.clear();
        Listen();
        Boss boss = MakeBoss();
        Frames(1);
        StartRun();
        Frames(90);
        ASSERT_EQ(attacks.size(), 1u);
        GameEventManager::Notify(end);
        // The rise shows in every frame: the follower no longer holds the boss at its height.
        float y = boss.object->GetTransform().LocalPosition().y;
        for (int frame = 0; frame < 15; ++frame) {
            Frames(1);
            const float next = boss.object->GetTransform().LocalPosition().y;
            if (end == GameEvent::Goal) {
                EXPECT_GT(next, y) << frame;
            }
            y = next;
        }
        if (end == GameEvent::Goal) {
            EXPECT_GT(y, 3.0f);
            EXPECT_LT(y, 100.0f);
            EXPECT_FALSE(boss.animator->Enabled());
            Frames(16);
            EXPECT_FLOAT_EQ(boss.object->GetTransform().LocalPosition().y, 100);
            EXPECT_FALSE(boss.object->ActiveSelf());
        } else {
            EXPECT_FLOAT_EQ(y, 3.0f);
            EXPECT_TRUE(boss.object->ActiveSelf());
        }
        Frames(600);
        EXPECT_EQ(attacks.size(), 1u) << "no attack after the end";
        Destroy(*boss.object);
        _listen.Clear();
        Frames(1);
    }
}

}  // namespace
