// The units' part of the finale on a small scene of their own: a swarm object 3 m up with units
// cloned from one template (skin loader and finale), the scene's baker, and a victim standing in
// front whose "BiteTarget" box the bite rays look for. Through the real frame loop and the shipped
// skin models; the finale's events are published by hand.
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/GameEventManager.h"
#include "core/SaveData.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshPart.h"
#include "engine/tween/Ease.h"
#include "finale/PlayerUnitAnimation.h"
#include "finale/PlayerUnitMeshBaker.h"
#include "game/PlayerUnitSkinLoader.h"
#include "tests/core/save/SaveTestSupport.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;
using Engine::GameObject;
using Engine::Vector3;
using Game::PlayerUnitAnimation;
using Skin::ENUM_SKIN;

namespace {

constexpr float SuckingSeconds = 2;
constexpr int SuckingFrames = 120;

struct PlayerUnitFinaleTest : GameFixture {
    GameObject* swarm = nullptr;
    GameObject* unitTemplate = nullptr;
    GameObject* victim = nullptr;
    Game::PlayerUnitMeshBaker* baker = nullptr;

    PlayerUnitFinaleTest() {
        AppConst::Values values = Constants();
        values.bloodSuckingDuration = SuckingSeconds;
        AppConst::Set(values);
        SaveData::SetHaveSkin(~0);  // every skin owned, so that any can be selected
    }

    // The scene; the skin is selected before the units are made.
    void Build(ENUM_SKIN skin = ENUM_SKIN::SKIN_DEFAULT) {
        SaveData::SetSelectedSkin(skin);
        swarm = &GameObject::Create("Swarm");
        swarm->GetTransform().SetPosition({0, 3, 0});
        unitTemplate = &GameObject::Create("Unit", &swarm->GetTransform());
        auto& loader = unitTemplate->AddComponent<Game::PlayerUnitSkinLoader>();
        baker = &GameObject::Create("Baker").AddComponent<Game::PlayerUnitMeshBaker>();
        baker->playerUnitPrefab = loader;
        auto& finale = unitTemplate->AddComponent<PlayerUnitAnimation>();
        finale.skinLoader = loader;
        unitTemplate->SetActive(false);

        victim = &GameObject::Create("Victim");
        victim->GetTransform().SetPosition({0, 0, 1});
        GameObject& target = GameObject::Create("BiteTarget", &victim->GetTransform());
        target.SetLayer(PlayerUnitAnimation::BiteTargetLayer);
        auto& box = target.AddComponent<Engine::Physics::BoxCollider>();
        box.SetTrigger(true);
        box.SetCenter({0, 0.95f, 0});
        box.SetSize({0.7f, 1.6f, 0.45f});
    }
    PlayerUnitAnimation& AddUnit(Vector3 at = {0, 0, 0}) {
        GameObject& unit = Engine::Instantiate(*unitTemplate, &swarm->GetTransform());
        unit.GetTransform().SetLocalPosition(at);
        unit.SetActive(true);
        return *unit.GetComponent<PlayerUnitAnimation>();
    }
    // Until the baker's template exists (the first play of "Bite" is 0.6 s).
    void RunUntilBaked() {
        for (int i = 0; i < 120 && !baker->IsReady(); ++i)
            runtime.RunFrames(1);
        ASSERT_TRUE(baker->IsReady());
        runtime.RunFrames(2);  // units waiting for it take their copies
    }
    // Bites, then runs until every bite sequence has played out (0.3 + 0.7 + 1 s at most).
    void BiteAndLand() {
        GameEventManager::Notify(GameEvent::Bite);
        runtime.RunFrames(130);
    }
    static GameObject* Skin(const PlayerUnitAnimation& unit) {
        return unit.GetGameObject().GetComponent<Game::PlayerUnitSkinLoader>()->Skin();
    }
};

TEST_F(PlayerUnitFinaleTest, TheBakeFreezesTheEndOfBiteIntoPlainPartsThatEachUnitCopiesAtSetUp) {
    Build();
    PlayerUnitAnimation& unit = AddUnit();
    RunUntilBaked();

    const GameObject* root = baker->Template();
    EXPECT_EQ(root->Name(), "BakedMesh");
    EXPECT_EQ(root->GetTransform().Position(), Game::PlayerUnitMeshBaker::Offset());
    ASSERT_EQ(root->GetTransform().ChildCount(), 1u);
    const GameObject& baked = root->GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(baked.Name(), "Skin_baked");
    EXPECT_EQ(baked.GetComponentInChildren<Engine::Animator>(true), nullptr);
    std::vector<Engine::MeshPart*> parts;
    baked.GetComponentsInChildren<Engine::MeshPart>(parts, true);
    EXPECT_GT(parts.size(), 10u);
    for (const Engine::MeshPart* part : parts) {
        EXPECT_FALSE(part->castShadows);
        EXPECT_FALSE(part->receiveShadows);
    }

    // The unit holds its copy already, hidden, in place of its skin; the pose is the bite's end:
    // the proboscis stretched (1.4 of its rest length along y).
    GameObject* copy = unit.BakedMesh();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Parent(), &unit.GetTransform());
    ASSERT_NE(copy->GetTransform().Find("Skin_baked"), nullptr);
    std::vector<Engine::MeshPart*> copied;
    copy->GetComponentsInChildren<Engine::MeshPart>(copied, true);
    EXPECT_EQ(copied.size(), parts.size());
    const Engine::MeshPart* frozenNeedle = nullptr;
    for (const Engine::MeshPart* part : copied)
        if (part->GetGameObject().Name() == "Needle") frozenNeedle = part;
    ASSERT_NE(frozenNeedle, nullptr);
    // Needle: 0.2 m long under the Body's 1.2, stretched 1.4 by the bite.
    EXPECT_NEAR(frozenNeedle->GetTransform().LocalScale().y, 0.2f * 1.2f * 1.4f, 1e-3f);
    // The bake's posed unit is gone.
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.Scenes().ActiveScene().FindRoot("BakeUnit"), nullptr);
}

TEST_F(PlayerUnitFinaleTest, BitingUnitsLandOnTheTargetSwitchToTheFrozenCopyAndFollowTheBody) {
    Build();
    PlayerUnitAnimation& unit = AddUnit({0.3f, 0, 0});
    PlayerUnitAnimation& pooled = AddUnit({-0.3f, 0, 0});
    RunUntilBaked();
    pooled.GetGameObject().SetActive(false);  // back in the pool
    const Vector3 pooledAt = pooled.GetTransform().Position();

    BiteAndLand();
    ASSERT_TRUE(unit.HasBiteTarget());
    EXPECT_TRUE(unit.IsBaked());
    EXPECT_FALSE(Skin(unit)->ActiveSelf());
    EXPECT_TRUE(unit.BakedMesh()->ActiveSelf());
    EXPECT_EQ(unit.GetTransform().Parent(), victim->GetTransform().Find("BiteTarget"));
    EXPECT_NEAR(unit.GetTransform().LossyScale().x, unit.biteScale, 1e-4f);
    // On the box's surface, its up along the face's normal (the top, or the side facing the swarm).
    const Vector3 up = unit.GetTransform().Up();
    EXPECT_TRUE(glm::length(up - Vector3(0, 1, 0)) < 1e-3f || glm::length(up - Vector3(0, 0, -1)) < 1e-3f);

    // It follows the body from then on.
    const Vector3 before = unit.GetTransform().Position();
    victim->GetTransform().SetPosition(victim->GetTransform().Position() + Vector3(0, 0, 2));
    EXPECT_NEAR(glm::length(unit.GetTransform().Position() - before - Vector3(0, 0, 2)), 0, 1e-4f);

    // The pooled unit took no part.
    EXPECT_FALSE(pooled.IsBaked());
    EXPECT_EQ(pooled.GetTransform().Parent(), &swarm->GetTransform());
    EXPECT_EQ(pooled.GetTransform().Position(), pooledAt);
}

TEST_F(PlayerUnitFinaleTest, WithNothingToHitAUnitBitesWhereItIsAndSaysSoOnce) {
    Build();
    Engine::Destroy(*victim);
    PlayerUnitAnimation& a = AddUnit({0.3f, 0, 0});
    PlayerUnitAnimation& b = AddUnit({-0.3f, 0, 0});
    RunUntilBaked();
    const Vector3 at = a.GetTransform().Position();
    SaveTest::LogCapture log;
    BiteAndLand();
    EXPECT_FALSE(a.HasBiteTarget());
    EXPECT_TRUE(a.IsBaked() && b.IsBaked());
    EXPECT_EQ(a.GetTransform().Position(), at);
    int lines = 0;
    for (const std::string& line : log.Lines())
        lines += line.find("BiteTarget") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// The bottom-bite rule: such a skin turns its forward to where its up was; others keep their turn.
struct BottomBiteCase {
    const char* name;
    ENUM_SKIN skin;
    bool turns;
};
class BottomBiteTest : public PlayerUnitFinaleTest, public ::testing::WithParamInterface<BottomBiteCase> {};

TEST_P(BottomBiteTest, TurnsForwardToUpOnlyForABottomBiteSkin) {
    Build(GetParam().skin);
    PlayerUnitAnimation& unit = AddUnit();
    unit.GetTransform().SetEulerAngles({10, 30, 0});
    RunUntilBaked();
    const Vector3 up = unit.GetTransform().Up(), forward = unit.GetTransform().Forward();
    unit.SwitchToBakedMesh();
    const Vector3 expected = GetParam().turns ? up : forward;
    EXPECT_NEAR(glm::length(unit.GetTransform().Forward() - expected), 0, 1e-4f);
    unit.SwitchToBakedMesh();  // once only
    EXPECT_NEAR(glm::length(unit.GetTransform().Forward() - expected), 0, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Skins, BottomBiteTest,
                         ::testing::Values(BottomBiteCase{"Bat", ENUM_SKIN::SKIN_BAT, true},
                                           BottomBiteCase{"Default", ENUM_SKIN::SKIN_DEFAULT, false},
                                           BottomBiteCase{"Gold", ENUM_SKIN::SKIN_GOLD, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sucking: 25 below the bite point along the unit's up, 1.5 times its size, at a full rate; a rate
// of 0.5 follows the same curve to half of that.
TEST_F(PlayerUnitFinaleTest, SuckingSinksAndSwellsInProportionToTheRate) {
    Build();
    PlayerUnitAnimation& full = AddUnit({0.3f, 0, 0});
    PlayerUnitAnimation& half = AddUnit({-0.3f, 0, 0});
    RunUntilBaked();
    full.suckDepth = half.suckDepth = 25;
    PlayData::Instance().SetUnitCount(RemoteConfigManager::clear_unit_num());  // cleared
    BiteAndLand();

    auto suck = [&](PlayerUnitAnimation& unit, float rate, std::vector<float>& depths) {
        PlayData::Instance().BloodSuckingRateMax = rate;
        const Vector3 p0 = unit.GetTransform().Position(), up = unit.GetTransform().Up();
        const Vector3 s0 = unit.GetTransform().LocalScale();
        unit.SuckBlood();
        for (int i = 0; i < SuckingFrames; ++i) {
            runtime.RunFrames(1);
            depths.push_back(glm::dot(p0 - unit.GetTransform().Position(), up));
        }
        const float k = std::min(rate, 1.0f);
        EXPECT_NEAR(glm::length(unit.GetTransform().Position() - (p0 - 25 * k * up)), 0, 1e-3f);
        EXPECT_NEAR(unit.GetTransform().LocalScale().x, s0.x * (1 + 0.5f * k), 1e-5f);
    };
    std::vector<float> fullDepths, halfDepths;
    suck(full, 1, fullDepths);
    suck(half, 0.5f, halfDepths);
    for (std::size_t i = 0; i < fullDepths.size(); i += 20)
        EXPECT_NEAR(halfDepths[i], fullDepths[i] * 0.5f, 1e-3f) << "frame " << i;
    // Eased in and out: a quarter of the way the unit has gone less than a quarter.
    EXPECT_LT(fullDepths[SuckingFrames / 4 - 1], 25 * 0.25f);
}

// The units that start sucking in one frame share one tween: each ends where it would alone, one
// destroyed part way drops out without stopping the others, and the tween ends with the last unit.
TEST_F(PlayerUnitFinaleTest, UnitsSuckingTogetherShareOneTweenAndEachEndsAsAlone) {
    Build();
    std::vector<PlayerUnitAnimation*> units = {&AddUnit({0.3f, 0, 0}), &AddUnit({-0.3f, 0, 0}), &AddUnit({0, 0, 0.3f})};
    RunUntilBaked();
    for (PlayerUnitAnimation* u : units) u->suckDepth = 25;
    PlayData::Instance().SetUnitCount(RemoteConfigManager::clear_unit_num());
    BiteAndLand();
    PlayData::Instance().BloodSuckingRateMax = 1;
    std::vector<Vector3> from, up;
    for (PlayerUnitAnimation* u : units) {
        from.push_back(u->GetTransform().Position());
        up.push_back(u->GetTransform().Up());
    }
    const int tweens = runtime.Tweens().TweenCount();
    GameEventManager::Notify(GameEvent::BloodSucking);
    EXPECT_EQ(runtime.Tweens().TweenCount(), tweens + 1);
    runtime.RunFrames(SuckingFrames / 2);
    Engine::Destroy(units[2]->GetGameObject());
    runtime.RunFrames(SuckingFrames / 2 + 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(glm::length(units[i]->GetTransform().Position() - (from[i] - 25.0f * up[i])), 0, 1e-3f) << i;
    EXPECT_EQ(runtime.Tweens().TweenCount(), tweens);

    // Sucking again, and every unit gone part way: the tween goes with them.
    GameEventManager::Notify(GameEvent::BloodSucking);
    EXPECT_EQ(runtime.Tweens().TweenCount(), tweens + 1);
    runtime.RunFrames(10);
    for (int i = 0; i < 2; ++i) Engine::Destroy(units[i]->GetGameObject());
    runtime.RunFrames(2);
    EXPECT_EQ(runtime.Tweens().TweenCount(), tweens);
}

TEST_F(PlayerUnitFinaleTest, BloodSuckingMovesOnlyActiveUnitsOfAClearedLevel) {
    Build();
    PlayerUnitAnimation& unit = AddUnit();
    RunUntilBaked();
    BiteAndLand();
    const Vector3 landed = unit.GetTransform().Position();
    PlayData::Instance().SetUnitCount(0);  // not cleared: the victim slaps instead
    GameEventManager::Notify(GameEvent::BloodSucking);
    runtime.RunFrames(SuckingFrames);
    EXPECT_EQ(unit.GetTransform().Position(), landed);
    PlayData::Instance().SetUnitCount(RemoteConfigManager::clear_unit_num());
    GameEventManager::Notify(GameEvent::BloodSucking);
    runtime.RunFrames(SuckingFrames);
    EXPECT_GT(glm::length(unit.GetTransform().Position() - landed), 0.1f);
}

// A slap ends a running bite at once and knocks the unit away: 350 m along the backward direction
// turned up 20 to 45 degrees, over 1.5 s, shaking as it goes.
TEST_F(PlayerUnitFinaleTest, ASlapEndsTheBiteAndSendsTheUnitAway) {
    Build();
    PlayerUnitAnimation& unit = AddUnit();
    RunUntilBaked();
    GameEventManager::Notify(GameEvent::Bite);
    runtime.RunFrames(50);  // in the middle of its flight to the victim
    GameEventManager::Notify(GameEvent::Slap);
    Engine::Transform* pivot = unit.GetTransform().Parent();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->GetGameObject().Name(), "FlyAwayPivot");
    EXPECT_EQ(pivot->Parent(), nullptr);
    EXPECT_TRUE(unit.IsBaked());
    const Vector3 start = pivot->Position();
    runtime.RunFrames(130);
    const Vector3 moved = pivot->Position() - start;
    EXPECT_NEAR(glm::length(moved), unit.flyAwayDistance, 1e-2f);
    const Vector3 d = moved / unit.flyAwayDistance;
    EXPECT_LT(d.z, 0);  // backward
    const float upDegrees = std::asin(d.y) * Engine::Math::Rad2Deg;
    EXPECT_GE(upDegrees, 20 - 1e-2f);
    EXPECT_LE(upDegrees, 45 + 1e-2f);
}

}  // namespace
