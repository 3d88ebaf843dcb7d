// The gates' look during a run: their value labels over the world (the boss flies in front of
// them), a gate hidden once the swarm is BehindMetres past it, its contact box untouched. And the
// boss's look, lower on the title and up in its place after Start, its root left where it flies.
#include <gtest/gtest.h>

#include "engine/render/MeshPart.h"
#include "game/BossTitlePose.h"
#include "game/GateLabel.h"
#include "game/GateLook.h"
#include "game/WorldText.h"
#include "tests/game/CourseFixture.h"

using namespace CourseTest;

namespace {

struct GateLookTest : CourseFixture {
    struct Look {
        GameObject* gate;
        MeshPart* panel;
        WorldText* label;
    };
    static Look MakeGate(Transform& stage, float z) {
        GameObject& gate = Gate(CalcType::Addition, 10, {0, 0, z});
        gate.GetTransform().SetParent(&stage);
        MeshPart& panel = GameObject::Create("Panel", &gate.GetTransform()).AddComponent<MeshPart>();
        WorldText& label = GameObject::Create("Label", &gate.GetTransform()).AddComponent<WorldText>("+10");
        gate.AddComponent<GateLabel>(gate.GetComponent<GimmickCalculator>(), &label);
        return {&gate, &panel, &label};
    }
};

}  // namespace

TEST_F(GateLookTest, LabelsAreOnTopAndAGateIsHiddenOnlyOnceTheSwarmIsWellPastIt) {
    GameObject& stage = GameObject::Create("Stage");
    const Look near = MakeGate(stage.GetTransform(), 10), far = MakeGate(stage.GetTransform(), 30);
    GameObject& swarm = GameObject::Create("Swarm");
    auto& look = stage.AddComponent<GateLook>();
    look.swarm = swarm;
    Frames(1);
    EXPECT_EQ(look.GateCount(), 2u);
    EXPECT_TRUE(near.label->alwaysOnTop && far.label->alwaysOnTop);

    // Just through the near gate: the swarm's tail is still in it.
    swarm.GetTransform().SetPosition({0, 0, 10 + GateLook::BehindMetres - 0.5f});
    Frames(1);
    EXPECT_TRUE(near.panel->IsActiveAndEnabled());
    EXPECT_EQ(look.HiddenCount(), 0u);

    swarm.GetTransform().SetPosition({0, 0, 10 + GateLook::BehindMetres + 0.5f});
    Frames(1);
    EXPECT_FALSE(near.panel->IsActiveAndEnabled());
    EXPECT_FALSE(near.label->IsActiveAndEnabled());
    EXPECT_TRUE(near.gate->GetComponent<BoxCollider>()->Enabled()) << "only the look is hidden";
    EXPECT_EQ(near.label->text, "+10");
    EXPECT_TRUE(far.panel->IsActiveAndEnabled() && far.label->IsActiveAndEnabled());
    EXPECT_EQ(look.HiddenCount(), 1u);
}

TEST_F(GateLookTest, TheBossHangsLowerOnTheTitleAndRisesIntoPlaceAtStart) {
    GameObject& boss = GameObject::Create("Boss");
    boss.GetTransform().SetPosition({0, 4, 16});
    GameObject& hanger = GameObject::Create("Look", &boss.GetTransform());
    auto& pose = hanger.AddComponent<BossTitlePose>();
    Frames(30);
    EXPECT_FLOAT_EQ(hanger.GetTransform().LocalPosition().y, -pose.drop);
    GameEventManager::Notify(GameEvent::Start);
    Frames(static_cast<int>(pose.riseSeconds * 60) + 2);
    EXPECT_NEAR(hanger.GetTransform().LocalPosition().y, 0, 1e-4);
    EXPECT_EQ(boss.GetTransform().Position(), Vector3(0, 4, 16)) << "the boss itself never moves";
}
