// The victim in the finale, on the shipped character as the level loads it (CharacterLoader): it
// idles through its CharacterAnimation; drains as far as the blood-sucking rate says and falls only
// when fully drained; slaps a small swarm and publishes Slap after the slap face; on a boss level it
// wears the boss face, drains whatever the swarm and always falls, pushed along the camera's view,
// as one jointed body that comes to rest on the floor and then freezes.
#include <algorithm>
#include <vector>

#include "core/CharacterLoader.h"
#include "core/GameEventManager.h"
#include "engine/anim/TransformPath.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPart.h"
#include "finale/CharacterAnimation.h"
#include "finale/FinaleComponents.h"
#include "game/MainScene.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;
using namespace Zumbra::Game;
using Engine::GameObject;
using Engine::Vector3;
using enum GameEvent;

namespace {

// Written into bloodSuckingDuration by the fixture, so the waits in the tests and the drain itself
// run on the same length.
constexpr float SuckingSeconds = 2;
constexpr int FramesPerSecond = 60;
// The colour a full drain ends on. A partial drain stops in between, so the colour checks blend
// from the starting skin towards this by the rate.
const Engine::Color Drained{0.2f, 0.6f, 1.0f, 1};

// Loads a character through CharacterLoader, steps the frame loop by seconds and reads back blend
// shapes, animator state, tint and rigid bodies. Load must run first: root and character stay null
// until then, and the helpers that read the character go through them.
struct CharacterAnimationTest : GameFixture {
    std::vector<GameEvent> events;
    Engine::Rx::CompositeDisposable bag;
    GameObject* root = nullptr;
    CharacterAnimation* character = nullptr;
    GameObject* camera = nullptr;

    CharacterAnimationTest() {
        RegisterGameComponents();
        RegisterFinaleComponents();
        AppConst::Values values = Constants();
        values.bloodSuckingDuration = SuckingSeconds;
        values.bloodSuckedColor = Drained;
        AppConst::Set(values);
        // Subscribed before any character exists, so the log also holds what is published while
        // one loads and starts.
        Engine::Rx::MessageBroker::Default().Receive<GameEvent>().Subscribe([this](GameEvent e) { events.push_back(e); }).AddTo(bag);
        // The result shot looks along +x and a little down: the body must fall that way.
        camera = &GameObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        camera->GetTransform().SetPosition({-4, 2, 0});
        // quatLookAtLH needs a unit direction, and (1, -0.2, 0) is slightly longer than 1, hence
        // the normalize.
        camera->GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(Vector3(1, -0.2f, 0)), Vector3(0, 1, 0)));
    }

    // Level `level` with `units` at the goal: the character of that level, loaded and started.
    void Load(int level, int units, float rateMax = 1) {
        // Level, units and rate are stored before the loader is created, so nothing that starts
        // with it can see the values of an earlier case.
        PlayData& play = PlayData::Instance();
        play.PlayingLevel = level;
        play.SetUnitCount(units);
        play.BloodSuckingRateMax = rateMax;
        GameObject& holder = GameObject::Create("CharacterLoader");
        holder.AddComponent<CharacterLoader>();
        runtime.RunFrames(2);
        // ASSERT macros compile only in functions returning void, which is why Load hands its
        // results over in root and character.
        ASSERT_EQ(holder.GetTransform().ChildCount(), 1u);
        root = &holder.GetTransform().GetChild(0).GetGameObject();
        character = root->GetComponent<CharacterAnimation>();
        ASSERT_NE(character, nullptr);
    }
    // Rounds to whole frames, so a product that lands just under an integer does not lose one:
    // 0.45 s is 27 frames, 2.1 s is 126.
    void Seconds(float s) { runtime.RunFrames(static_cast<int>(std::lround(s * FramesPerSecond))); }
    Engine::BlendShapeMesh& Renderer(const ComponentRef<Engine::BlendShapeMesh>& ref) const {
        EXPECT_TRUE(ref);
        return *ref.Get();
    }
    float Weight(const ComponentRef<Engine::BlendShapeMesh>& ref, int shape) const {
        return Renderer(ref).GetBlendShapeWeight(shape);
    }
    std::string State() const { return std::string(character->animator->GetCurrentAnimatorStateInfo().name); }
    int Count(GameEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    // True while physics moves none of the bones, either before a fall or after the freeze. It is
    // also true for an empty list, so DrainTest checks the number of bodies separately.
    bool AllKinematic() const {
        return std::all_of(character->Rigidbodies().begin(), character->Rigidbodies().end(),
                           [](const auto& b) { return b->IsKinematic(); });
    }
    // Reads the tint from the renderer's property block, not from its material. The starting -1 is
    // no colour a drain can give, so it cannot pass for a real tint.
    Engine::Color SkinColor() const {
        Engine::MaterialPropertyBlock block;
        Renderer(character->bodySkinRenderer).GetPropertyBlock(block);
        Engine::Color c{-1, -1, -1, -1};
        block.TryGetColor(character->AlbedoColorID, c);
        return c;
    }
    GameObject& At(const char* path) const {
        Engine::Transform* t = Engine::TransformPath::Find(root->GetTransform(), path);
        EXPECT_NE(t, nullptr) << path;
        return t->GetGameObject();
    }
    Vector3 BonePosition(const char* path) const { return At(path).GetTransform().Position(); }
};

// rateMax is a fraction while blend shape weights go up to 100, so 0.5 has to end at weight 50.
struct DrainCase {
    const char* name;
    float rateMax;
    bool falls;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrainCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const DrainCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
struct DrainTest : CharacterAnimationTest, ::testing::WithParamInterface<DrainCase> {};

}  // namespace

TEST_P(DrainTest, AClearedLevelDrainsTheCharacterAsFarAsTheRateAndOnlyAFullDrainFalls) {
    const DrainCase& c = GetParam();
    // 80 units on an ordinary level lead to the drain; the slap test uses the same level with 10.
    Load(1, 80, c.rateMax);
    EXPECT_EQ(State(), "Idle") << "the loader starts the character through its CharacterAnimation";
    EXPECT_TRUE(character->faceRenderer.Object()->ActiveSelf());
    EXPECT_FALSE(character->bossFaceRenderer.Object()->ActiveSelf());
    EXPECT_EQ(character->Rigidbodies().size(), 7u) << "every bone of the rag doll";
    // Taken before BloodSucking because the expected tint below is blended from this colour.
    const Engine::Color skin = Renderer(character->bodySkinRenderer).color;

    GameEventManager::Notify(BloodSucking);
    EXPECT_FALSE(character->animator->Enabled()) << "the body keeps its pose while it drains";
    Seconds(SuckingSeconds / 2);
    const float halfway = Weight(character->bodyRenderer, 0);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, c.rateMax * 100);
    // The extra 0.1 s is six frames past the end of the drain, so the final weights are compared
    // after they have settled.
    Seconds(SuckingSeconds / 2 + 0.1f);
    const float end = c.rateMax * 100;
    EXPECT_FLOAT_EQ(Weight(character->bodyRenderer, 0), end);
    EXPECT_FLOAT_EQ(Weight(character->bodySkinRenderer, 0), end);
    EXPECT_FLOAT_EQ(Weight(character->faceRenderer, 0), end);
    const Engine::Color pale = SkinColor();
    // Linear blend by the rate: a skin red of 0.8 drained at 0.5 would give 0.8 + (0.2 - 0.8) *
    // 0.5 = 0.5.
    EXPECT_NEAR(pale.r, skin.r + (Drained.r - skin.r) * c.rateMax, 1e-5f);
    EXPECT_NEAR(pale.b, skin.b + (Drained.b - skin.b) * c.rateMax, 1e-5f);
    // The tint is on the bare skin the renderer draws, and nowhere else.
    Engine::Color head{}, shirt{};
    EXPECT_TRUE(At("Body/Spine/Head/Head").GetComponent<Engine::MeshPart>()->PropertyBlock().TryGetColor(character->AlbedoColorID, head));
    EXPECT_EQ(head, pale);
    // Expects no override at all on the torso, which is stricter than expecting an unchanged
    // colour.
    EXPECT_FALSE(At("Body/Spine/Torso").GetComponent<Engine::MeshPart>()->PropertyBlock().TryGetColor(character->AlbedoColorID, shirt));

    GameEventManager::Notify(GameClear);
    Seconds(1);
    // A falling body is handed to physics, so its bones stop being kinematic. One second is long
    // enough to see that and well before the fallen pose freezes.
    EXPECT_EQ(AllKinematic(), !c.falls);
    EXPECT_EQ(Count(Slap), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, DrainTest,
                         ::testing::Values(DrainCase{"Full", 1, true}, DrainCase{"Half", 0.5f, false}),
                         TestCases::ByName);

TEST_F(CharacterAnimationTest, ASmallSwarmIsSlappedAfterTheSlapFaceAndTheCharacterStaysUp) {
    Load(1, 10);
    GameEventManager::Notify(BloodSucking);
    EXPECT_EQ(State(), "LookAt");
    // The three waits add up to 0.45, 0.75 and 1.05 s: before the face starts, while it is
    // blending, and after it is complete and Slap is out.
    Seconds(0.45f);
    EXPECT_EQ(Weight(character->faceRenderer, 0), 0) << "the slap face waits half a second";
    EXPECT_EQ(Count(Slap), 0);
    Seconds(0.3f);
    EXPECT_GT(Weight(character->faceRenderer, 0), 0);
    EXPECT_EQ(Count(Slap), 0);
    Seconds(0.3f);  // 1.05 s after BloodSucking
    EXPECT_EQ(Weight(character->faceRenderer, 0), 100);
    EXPECT_EQ(Count(Slap), 1) << "Slap once the face is made";
    EXPECT_EQ(State(), "Slap");
    EXPECT_EQ(Weight(character->bodyRenderer, 0), 0) << "a slapping character does not drain";
    // Clearing the level after a slap must not drop the character, as it was never drained.
    GameEventManager::Notify(GameClear);
    Seconds(1);
    EXPECT_TRUE(AllKinematic());
}

TEST_F(CharacterAnimationTest, ABossDrainsWhateverTheSwarmAndFallsAsOneJointedBodyThatThenFreezes) {
    // One unit is fewer than the ten that get slapped on level 1, so the drain below shows that
    // the level decides here and not the swarm.
    Load(5, 1);  // a boss level with one unit left
    EXPECT_FALSE(character->faceRenderer.Object()->ActiveSelf());
    EXPECT_TRUE(character->bossFaceRenderer.Object()->ActiveSelf());
    // Shape 1 is the boss expression and shape 0 the drain. The drain swaps them, taking shape 0
    // to 100 and shape 1 to 0.
    EXPECT_EQ(Weight(character->bossFaceRenderer, 1), 100);
    EXPECT_EQ(State(), "LookAt");

    GameEventManager::Notify(BloodSucking);
    Seconds(SuckingSeconds + 0.1f);
    EXPECT_FLOAT_EQ(Weight(character->bossFaceRenderer, 0), 100);
    EXPECT_FLOAT_EQ(Weight(character->bossFaceRenderer, 1), 0);
    EXPECT_EQ(Count(Slap), 0);

    // Position and neck length are taken while the character still stands, as the reference for
    // how far it falls and whether the joint holds.
    const Vector3 chest = BonePosition("Body/Spine");
    const float neck = glm::distance(BonePosition("Body/Spine/Head"), chest);
    GameEventManager::Notify(GameClear);
    // Checked without running a frame: the bones are released inside the GameClear notification
    // itself.
    EXPECT_FALSE(AllKinematic());
    Seconds(3);
    const Vector3 fallen = BonePosition("Body/Spine");
    const Vector3 forward = camera->GetTransform().Forward();
    // The camera also looks down, so its forward is flattened and normalised again. The dot
    // product is then the distance moved along the floor, here simply the change in x.
    EXPECT_GT(glm::dot(fallen - chest, glm::normalize(Vector3(forward.x, 0, forward.z))), 0.3f)
        << "pushed away from the viewer";
    EXPECT_LT(fallen.y, chest.y - 0.4f) << "down on the ground";
    EXPECT_NEAR(glm::distance(BonePosition("Body/Spine/Head"), fallen), neck, 0.05f) << "the head stays on";
    for (const auto& body : character->Rigidbodies())
        EXPECT_GT(body->GetTransform().Position().y, -0.1f) << body->GetGameObject().Name() << " sank into the floor";
    EXPECT_EQ(Engine::Physics::PhysicsWorld::Current().TriggerPairCount(), 0u)
        << "the bite targets on the tumbling bones are for rays only";

    Seconds(7.2f);  // past the damping, 10 s after GameClear
    EXPECT_TRUE(AllKinematic()) << "the fallen pose freezes";
    const Vector3 frozen = BonePosition("Body/Spine/Head");
    Seconds(2);
    // Compared exactly, without a tolerance: after the freeze not even a small drift is allowed
    // over 120 frames.
    EXPECT_EQ(BonePosition("Body/Spine/Head"), frozen);
}
