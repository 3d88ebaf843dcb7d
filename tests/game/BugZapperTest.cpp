// The bug zapper: it holds the swarm, takes one unit per interval of real time from the first
// contact, wears, and breaks when its points are used up, letting the swarm go.
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/Audio.h"
#include "game/BlendShapeMesh.h"
#include "game/BugZapper.h"
#include "game/WorldText.h"
#include "tests/game/CourseFixture.h"

namespace {

using namespace CourseTest;

// Places a zapper and a swarm, or a plain collider, in a scene, moves one into the other and steps
// frames to watch the hits. MakeZapper builds the object with its children and hands back pointers
// to them, so a test can read the zapper's effect on each one. Frame counts carry the timing: at
// 0.02 s a frame, an interval of 0.1 s is five frames. Tests step one frame before contact, then
// compare damage, units left, label, shape weights and the shock objects counted by Shocks().
struct BugZapperTest : CourseFixture {
    struct Zapper {
        BugZapper* zapper;
        BoxCollider* box;
        BlendShapeMesh* frame;
        BlendShapeMesh* net;
        WorldText* label;
        GameObject* lockIcon;
        GameObject* electric;
        GameObject* clash;
    };
    static Zapper MakeZapper(int hp, float interval, const Vector3& at) {
        GameObject& go = Trigger("Zapper", "BreakableObstacle", at, Vector3(12, 4, 1));
        // Captures go by reference, so the lambda may only be used while this function runs.
        auto child = [&go](const char* name) -> GameObject& {
            return GameObject::Create(name, &go.GetTransform());
        };
        Zapper z{};
        z.frame = &child("Frame").AddComponent<BlendShapeMesh>();
        z.net = &child("Net").AddComponent<BlendShapeMesh>();
        z.label = &child("Label").AddComponent<WorldText>();
        z.lockIcon = &child("Lock");
        z.electric = &child("Electric");
        z.clash = &child("Clash");
        // The clash effect starts off while the lock, net and electric effect start on, so each
        // later check of the broken state sees a real change.
        z.clash->SetActive(false);
        z.box = go.GetComponent<BoxCollider>();
        // Fields are filled in after the component is added and before a frame runs, so a caller
        // must step once before reading the label.
        auto& zapper = go.AddComponent<BugZapper>();
        zapper.hp = hp;
        zapper.hitInterval = interval;
        zapper.collider = z.box;
        zapper.frameRenderer = z.frame;
        zapper.netRenderer = z.net;
        zapper.hpLabel = z.label;
        zapper.lockIcon = z.lockIcon;
        zapper.electricEffect = z.electric;
        zapper.clashEffect = z.clash;
        // The template is built from inline content; its name "Shock" is what Shocks() looks for
        // among the scene's root objects.
        zapper.electricShockEffect = EffectTemplate(
            ObjectTemplate::FromContent("Effects/TestShock", nlohmann::json{{"name", "Shock"}}));
        z.zapper = &zapper;
        return z;
    }
    static int Shocks() {
        int n = 0;
        for (GameObject* o : Runtime::Current().Scenes().ActiveScene().RootObjects())
            n += o->Name() == "Shock" && !o->IsDestroyed();
        return n;
    }
};

TEST_F(BugZapperTest, TenPointsTakeTenUnitsOneAnIntervalThenTheSwarmGoesOn) {
    SetUnits(25);
    // Ten units back on z keeps the swarm clear of the zapper's box, which is 1 deep, so the first
    // frame passes without a hit.
    Swarm swarm = MakeSwarm({0, 0, -10});
    Zapper z = MakeZapper(10, 0.1f, {0, 0, 0});
    Step();
    EXPECT_EQ(z.label->text, "10");
    swarm.MoveTo({0, 0, 0});
    Step();
    EXPECT_EQ(Units(), 24) << "the first hit lands at once";
    EXPECT_FALSE(swarm.locomotion->IsMovable()) << "held in front of the zapper";
    EXPECT_TRUE(swarm.contacts->IsHolding());

    // 0.1 s of real time is five frames here; the swarm pays until the tenth hit.
    int frames = 0;
    // The first hit is already in, so eight more at five frames each give 40 frames. The cap of
    // 100 ends the loop if the hits stall, and the count check then fails.
    while (z.zapper->Damage() < 9 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 40);
    // The label and the shape weights are read one frame after the ninth hit: 10 - 9 leaves "1",
    // and 9 of 10 points is a weight of 90.
    Step();
    EXPECT_EQ(z.label->text, "1") << "the label counts down";
    EXPECT_FLOAT_EQ(z.frame->GetBlendShapeWeight(0), 90);
    EXPECT_FLOAT_EQ(z.net->GetBlendShapeWeight(0), 90);
    EXPECT_TRUE(z.box->Enabled());
    EXPECT_FALSE(swarm.locomotion->IsMovable());

    // One frame since the ninth hit has passed, so four more complete the interval of five; 25 -
    // 10 leaves 15 units.
    Step(4);  // the tenth hit
    EXPECT_EQ(Units(), 15);
    EXPECT_TRUE(z.box->Enabled()) << "the break shows in the frame after the hit";
    EXPECT_FALSE(swarm.locomotion->IsMovable());
    Step();
    EXPECT_FALSE(z.box->Enabled());
    EXPECT_TRUE(swarm.locomotion->IsMovable()) << "released in the first frame the collider is off";
    EXPECT_FALSE(swarm.contacts->IsHolding());
    EXPECT_FLOAT_EQ(z.frame->GetBlendShapeWeight(0), 100);
    EXPECT_FALSE(z.net->Enabled()) << "the net is hidden";
    EXPECT_FALSE(z.label->GetGameObject().ActiveSelf());
    EXPECT_FALSE(z.lockIcon->ActiveSelf());
    EXPECT_FALSE(z.electric->ActiveSelf());
    EXPECT_TRUE(z.clash->ActiveSelf());
    EXPECT_EQ(Shocks(), 10);
    EXPECT_EQ(Engine::Audio::HeardCount("Zap"), 10) << "a crackle with every hit";

    // Fifty frames are a full second, or ten intervals, long enough for any further hit to show.
    Step(50);
    EXPECT_EQ(Units(), 15) << "a broken zapper takes nothing more";
    EXPECT_EQ(z.zapper->Damage(), 10);
}

TEST_F(BugZapperTest, ASwarmSmallerThanThePointsIsUsedUpAndTheZapperStands) {
    SetUnits(4);
    Swarm swarm = MakeSwarm({0, 0, -10});
    Zapper z = MakeZapper(10, 0.1f, {0, 0, 0});
    Step();
    swarm.MoveTo({0, 0, 0});
    // Four hits need only 15 frames after the first contact; the rest of the 60 show that damage
    // stays at 4 and the label at 10 - 4 = 6 once the units run out.
    Step(60);
    EXPECT_EQ(Units(), 0);
    EXPECT_EQ(z.zapper->Damage(), 4);
    EXPECT_EQ(z.label->text, "6");
    EXPECT_TRUE(z.box->Enabled());
    EXPECT_FALSE(swarm.locomotion->IsMovable());
    // Units that arrive later (a bought top-up) do not restart the hits: they stopped for good.
    SetUnits(3);
    // Thirty frames would be six intervals, enough to take all three new units if the hits
    // resumed.
    Step(30);
    EXPECT_EQ(Units(), 3);
}

TEST_F(BugZapperTest, HitsWithinOneFrameShowAsOneShockAndAnyColliderStartsThem) {
    SetUnits(100);
    Zapper z = MakeZapper(10, 0.005f, {0, 0, 0});  // four hits a frame
    GameObject& rock = Trigger("Rock", "Untagged", {0, 0, -10});
    // The rock has no swarm components and no special tag, yet its contact costs units from the
    // shared count: 100 - 10 leaves 90.
    rock.AddComponent<Rigidbody>().SetKinematic(true);
    Step();
    rock.GetTransform().SetPosition({0, 0, 0});
    int framesWithDamage = 0;
    int last = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        // Counts frames in which damage rose, however many hits each one held. Ten points at four
        // hits a frame use up only a few frames, hence fewer than ten shocks.
        if (z.zapper->Damage() != last) ++framesWithDamage;
        last = z.zapper->Damage();
    }
    EXPECT_EQ(Units(), 90);
    EXPECT_EQ(Shocks(), framesWithDamage);
    EXPECT_LT(framesWithDamage, 10);
    EXPECT_FALSE(z.box->Enabled());
}

}  // namespace
