// Level content: the loaders pick the level's stage, character, background and lighting by address
// and build them under themselves at start; the per-object loader keeps one handle per load for
// the life of its object; the stage shows its bonus material on bonus levels; and every content
// file the game ships reads without a single problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AddressableResourcesLoader.h"
#include "core/AppConst.h"
#include "core/BackgroundLoader.h"
#include "core/CharacterLoader.h"
#include "core/RenderSettingsAsset.h"
#include "core/StageLoader.h"
#include "core/StageRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentDom.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/MeshPart.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "finale/CharacterAnimation.h"
#include "finale/FinaleComponents.h"
#include "game/MainScene.h"
#include "tests/engine/AddressablesTestSupport.h"
#include "tests/support/GameFixture.h"

using Engine::Addressables;
using Engine::GameObject;
using Engine::ObjectTemplate;
using Zumbra::PlayData;

namespace {

// A template whose root is named after its address, so that a test sees which one was built.
std::string Named(const std::string& address, const std::string& extra = "") {
    // The extra text is pasted straight after the name, so it has to begin with its own comma.
    // Named("Stages/001") alone gives {"name": "Stages/001"}.
    return R"({"name": ")" + address + "\"" + extra + "}";
}

// Only the fog colour varies between the files made here, so the active fog colour tells a test
// which lighting was applied.
std::string Lighting(const char* fogColor) {
    return std::string(R"({"fog": true, "fogMode": "linear", "fogStartDistance": 10, "fogEndDistance": 90,
        "fogColor": ")") +
           fogColor + R"(", "ambientMode": "flat", "ambientLight": [0.1, 0.2, 0.3], "skybox": "Sky"})";
}

// Gives each test a temporary content folder on top of the game fixture, with helpers to fill it,
// to create the loaders and to name what they built. Tests write the files first, then run frames
// to let the loaders start.
struct ContentLoadTest : GameFixture {
    // The character templates below name a CharacterAnimation component, so its type has to be
    // registered before they are built.
    ContentLoadTest() { Zumbra::Game::RegisterFinaleComponents(); }

    // Every address the levels below can ask for.
    void WriteLevelContent() {
        // The number is padded to three digits, so 7 gives Stages/007. Level 31 gets a file of its
        // own too: a loader that failed to wrap round would build Stages/031 and be caught by name
        // instead of finding nothing.
        for (int n = 1; n <= 31; ++n)
            content.Write(Addressables::FormatAddress("Stages/{0:000}", n),
                          Named(Addressables::FormatAddress("Stages/{0:000}", n)));
        for (int n = 1; n <= 4; ++n) {
            const std::string a = Addressables::FormatAddress("Characters/{0:000}", n);
            // Stand is listed before Idle on purpose: finding Idle current later shows that
            // something switched to it, not that the animator merely began in its first state.
            content.Write(a, Named(a, R"(, "components": [{"type": "Animator", "states": [
                {"name": "Stand", "length": 1}, {"name": "Idle", "length": 2, "loop": true}]},
                {"type": "CharacterAnimation"}])"));
        }
        // One pure colour for each lighting file: 001 is red, 002 green and 003 blue.
        const char* fog[] = {"#ff0000", "#00ff00", "#0000ff"};
        for (int n = 1; n <= 3; ++n) {
            const std::string a = Addressables::FormatAddress("Backgrounds/{0:000}", n);
            content.Write(a, Named(a));
            content.Write(Addressables::FormatAddress("Lighting/{0:000}", n), Lighting(fog[n - 1]));
        }
    }

    // The main scene's loaders, each on its own object.
    struct Loaders {
        // Plain pointers that own nothing; they must not be used once the objects have been
        // destroyed and a frame has run.
        GameObject* stage;
        GameObject* character;
        GameObject* background;
    };
    // Adding the components loads nothing yet. The loaders read the level and build when the next
    // frame starts them, so PlayingLevel and the content files must be in place before that frame.
    Loaders MakeLoaders() {
        Loaders l{&GameObject::Create("Stage"), &GameObject::Create("Character"),
                  &GameObject::Create("Background")};
        l.stage->AddComponent<Zumbra::Game::StageLoader>();
        l.character->AddComponent<Zumbra::Game::CharacterLoader>();
        l.background->AddComponent<Zumbra::Game::BackgroundLoader>();
        return l;
    }
    // Gives the child's name only when there is exactly one child. Otherwise the result is a text
    // such as "(0 children)", which matches no address and puts the count in the failure message.
    static std::string Built(const GameObject& loader) {
        const auto& t = loader.GetTransform();
        return t.ChildCount() == 1 ? t.GetChild(0).GetGameObject().Name()
                                   : "(" + std::to_string(t.ChildCount()) + " children)";
    }

    ContentTest::TempContent content;
};

}  // namespace

TEST_F(ContentLoadTest, EachLoaderBuildsTheContentOfTheLevelUnderItselfAtStart) {
    WriteLevelContent();
    // Characters cycle through 4 and backgrounds change every 5 levels, cycling through 3. For
    // level 31 that gives character 30 % 4 + 1 = 3, and area 30 / 5 = 6 gives background 6 % 3 + 1
    // = 1. For level 12 it gives character 11 % 4 + 1 = 4, and area 2 gives background 3.
    const struct {
        int level;
        const char* stage;
        const char* character;
        const char* background;
        const char* lighting;
        Engine::Color fog;
    } cases[] = {
        {1, "Stages/001", "Characters/001", "Backgrounds/001", "Lighting/001", {1, 0, 0, 1}},
        // LevelMax 30: the stages repeat.
        {31, "Stages/001", "Characters/003", "Backgrounds/001", "Lighting/001", {1, 0, 0, 1}},
        {6, "Stages/006", "Characters/002", "Backgrounds/002", "Lighting/002", {0, 1, 0, 1}},
        {12, "Stages/012", "Characters/004", "Backgrounds/003", "Lighting/003", {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        // A new capture for each level, so that a logged problem is reported against the level
        // that caused it.
        SaveTest::LogCapture log;
        PlayData::Instance().PlayingLevel = c.level;
        Loaders l = MakeLoaders();
        EXPECT_EQ(l.stage->GetTransform().ChildCount(), 0u) << "nothing is loaded before the loaders start";
        runtime.RunFrames(1);
        EXPECT_EQ(Built(*l.stage), c.stage) << c.level;
        EXPECT_EQ(Built(*l.character), c.character) << c.level;
        EXPECT_EQ(Built(*l.background), c.background) << c.level;
        EXPECT_EQ(Engine::RenderSettings::Active().fogColor, c.fog) << c.level;
        // Exactly one handle each: a second would mean that a loader loaded twice, and none that
        // the asset is in use without being held.
        for (const char* a : {c.stage, c.character, c.background})
            EXPECT_EQ(Addressables::HandleCount(a), 1) << a;
        // The lighting has no object of its own; the background's loader loads it and holds its
        // handle.
        EXPECT_EQ(Addressables::HandleCount(c.lighting), 1);
        EXPECT_TRUE(ContentTest::ContentLines(log).empty()) << c.level;

        const auto* animator =
            l.character->GetTransform().GetChild(0).GetGameObject().GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle")
            << "the character stands in its idle state";

        // The next level's scene: the loaders go, and what they loaded is released with them.
        for (GameObject* o : {l.stage, l.character, l.background})
            Destroy(*o);
        // Destroy takes effect at the end of a frame, so one has to run before the handles are
        // gone. The next case also needs this: levels 1 and 31 share a stage and a background, and
        // a leftover handle would make their counts 2.
        runtime.RunFrames(1);
        EXPECT_EQ(Addressables::CachedCount(), 0u) << c.level;
    }
    // The render settings stay in force after the background that set them is gone.
    EXPECT_EQ(Engine::RenderSettings::Active().fogColor, (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(Engine::RenderSettings::Active().skybox, "Sky");
    EXPECT_EQ(Engine::RenderSettings::Active().fogMode, Engine::FogMode::Linear);
}

TEST_F(ContentLoadTest, MissingOrMalformedContentLeavesTheSlotEmptyWithOneLineAndTheGameGoesOn) {
    // Three kinds of failure in one level: the stage file exists but cannot be parsed, the
    // character has no file, and the background is fine but its lighting is absent.
    content.Write("Stages/001", "{ not json");
    content.Write("Backgrounds/001", Named("Backgrounds/001"));
    PlayData::Instance().PlayingLevel = 1;
    SaveTest::LogCapture log;
    Loaders l = MakeLoaders();
    // More than one frame, so that a loader which tried again or logged again each frame would
    // give more than the three lines expected below.
    runtime.RunFrames(3);
    EXPECT_EQ(l.stage->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(l.character->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(Built(*l.background), "Backgrounds/001");
    // Without a lighting file nothing is applied, so the fog colour is still that of default
    // settings.
    EXPECT_EQ(Engine::RenderSettings::Active().fogColor, Engine::RenderSettings{}.fogColor);
    const std::vector<std::string> lines = ContentTest::ContentLines(log);
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 tests for a prefix only; the parser's own wording after it is left
    // open.
    EXPECT_EQ(lines[0].rfind("Content: Stages/001: not valid JSON: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Content: Characters/001: not found; the slot stays empty");
    EXPECT_EQ(lines[2], "Content: Lighting/001: not found; the render settings stay as they were");
    EXPECT_EQ(Addressables::CachedCount(), 1u) << "only the background is held";
}

TEST_F(ContentLoadTest, TheLoaderKeepsOneHandlePerLoadUntilItsObjectIsDestroyed) {
    WriteLevelContent();
    // Valid JSON, but an array where a template needs an object. The address therefore exists and
    // its load fails, unlike Stages/404 below, which does not exist at all.
    content.Write("Stages/bad", "[]");
    GameObject& o = GameObject::Create("Skins");
    auto& loader = o.AddComponent<AddressableResourcesLoader>();
    auto first = loader.Load<ObjectTemplate>("Stages/001");
    auto second = loader.Load<ObjectTemplate>("Stages/001");
    ASSERT_TRUE(first);
    // Both loads give the same cached asset, while each still counts as a handle of its own.
    EXPECT_EQ(first, second);
    {
        SaveTest::LogCapture log;
        EXPECT_EQ(loader.Load<ObjectTemplate>("Stages/404"), nullptr);
        EXPECT_TRUE(ContentTest::ContentLines(log).empty())
            << "an address the catalogue lacks starts no load";
    }
    EXPECT_EQ(loader.Load<ObjectTemplate>("Stages/bad"), nullptr);
    EXPECT_EQ(loader.Load<Zumbra::RenderSettingsAsset>("Lighting/002")->fogColor,
              (Engine::Color{0, 1, 0, 1}));
    // Two for Stages/001 and one for Lighting/002; the missing and the bad address add nothing.
    ASSERT_EQ(loader.handles.size(), 3u) << "two loads of one address keep two handles; failures keep none";
    EXPECT_EQ(Addressables::HandleCount("Stages/001"), 2);
    EXPECT_TRUE(loader.Exists("Stages/002"));
    EXPECT_FALSE(loader.Exists("Stages/404"));

    // A clone of the loader's object loads for itself.
    GameObject& copy = Engine::Instantiate(o);
    // Had the clone copied the handles, two objects would answer for the same loads and the count
    // below would no longer match them.
    EXPECT_TRUE(copy.GetComponent<AddressableResourcesLoader>()->handles.empty());
    EXPECT_EQ(Addressables::HandleCount("Stages/001"), 2);

    Destroy(o);
    // Still 2 straight after Destroy, because the release waits for the frame that follows.
    EXPECT_EQ(Addressables::HandleCount("Stages/001"), 2)
        << "released with the object, at the end of the frame";
    runtime.RunFrames(1);
    EXPECT_EQ(Addressables::HandleCount("Stages/001"), 0);
    EXPECT_EQ(Addressables::HandleCount("Lighting/002"), 0);
    EXPECT_EQ(first->Root().name, "Stages/001") << "an asset still held by its user stays valid";

    // Bound as a reference, so that it shows the live list after the load and the unload below,
    // not a copy taken now.
    auto& again = copy.GetComponent<AddressableResourcesLoader>()->handles;
    copy.GetComponent<AddressableResourcesLoader>()->Load<ObjectTemplate>("Stages/003");
    // Releases at once: no frame runs before the checks, unlike the release through Destroy above.
    copy.GetComponent<AddressableResourcesLoader>()->UnloadAll();
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(Addressables::CachedCount(), 0u);
}

TEST_F(ContentLoadTest, TheStageShowsTheBonusMaterialFromItsFirstFrameUntilTheBonusIsDeclined) {
    PlayData::Instance().IsBonusLevel = true;
    GameObject& road = GameObject::Create("Road");
    auto& renderer = road.AddComponent<Engine::MeshRenderer>();
    // Set before the first frame, so that the stage renderer can find it and go back to it when
    // the bonus is declined.
    renderer.sharedMaterial = "Road";
    auto& stage = GameObject::Create("StageRenderer").AddComponent<Zumbra::Game::StageRenderer>();
    stage.renderer = renderer;
    stage.bonusMaterial = "Road/Bonus";

    runtime.RunFrames(1);
    EXPECT_EQ(renderer.sharedMaterial, "Road/Bonus") << "drawn with the bonus material from the first frame";

    PlayData::Instance().IsBonusLevel = false;  // declined on the title screen
    // Changing the flag does nothing by itself; the stage renderer looks at it once a frame, so
    // the material changes only with the next one.
    EXPECT_EQ(renderer.sharedMaterial, "Road/Bonus");
    runtime.RunFrames(1);
    EXPECT_EQ(renderer.sharedMaterial, "Road") << "back at the next per-frame check";
    PlayData::Instance().IsBonusLevel = true;
    runtime.RunFrames(1);
    EXPECT_EQ(renderer.sharedMaterial, "Road/Bonus");

    Destroy(road);  // a renderer that goes first is let be
    runtime.RunFrames(1);
    // The flag changes while the renderer is gone, which would call for a change of material.
    // There is nothing left to compare, so the test passes by getting through this frame.
    PlayData::Instance().IsBonusLevel = false;
    runtime.RunFrames(1);
}

TEST_F(ContentLoadTest, RenderSettingsReadEveryFieldAndNameTheBadOnes) {
    // Colours come in three notations here: an object with r, g and b, an array of three or four
    // numbers, and a hex string. Where no alpha is given it becomes 1, as the checks below expect.
    const nlohmann::json full = nlohmann::json::parse(R"({
        "fog": true, "fogStartDistance": 5, "fogEndDistance": 50, "fogMode": "exponential",
        "fogColor": {"r": 0.5, "g": 0.25, "b": 1}, "fogDensity": 0.03, "ambientMode": "trilight",
        "ambientSkyColor": [1, 0, 0], "ambientEquatorColor": [0, 1, 0], "ambientGroundColor": [0, 0, 1],
        "ambientIntensity": 1.5, "ambientLight": "#808080", "subtractiveShadowColor": [0.1, 0.1, 0.1, 0.5],
        "skybox": "Skybox/Day", "ambientProbe": [[1,2,3,4,5,6,7,8,9],[0,0,0,0,0,0,0,0,0],[9,8,7,6,5,4,3,2,1]],
        "customReflection": "Cube/Day", "reflectionIntensity": 0.5, "reflectionBounces": 2,
        "defaultReflectionMode": "custom", "defaultReflectionResolution": 256, "haloStrength": 0.25,
        "flareStrength": 0.75, "flareFadeSpeed": 2})");
    Zumbra::RenderSettingsAsset a;
    EXPECT_EQ(Zumbra::RenderSettingsAsset::Parse("Lighting/test", full, a), 0);
    // Parse only fills the asset. Apply makes its values the active settings, which is what s
    // refers to.
    a.Apply();
    const Engine::RenderSettings& s = Engine::RenderSettings::Active();
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogStartDistance, 5);
    EXPECT_EQ(s.fogEndDistance, 50);
    EXPECT_EQ(s.fogMode, Engine::FogMode::Exponential);
    EXPECT_EQ(s.fogColor, (Engine::Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(s.fogDensity, 0.03f);
    EXPECT_EQ(s.ambientMode, Engine::AmbientMode::Trilight);
    EXPECT_EQ(s.ambientSkyColor, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(s.ambientEquatorColor, (Engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(s.ambientGroundColor, (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(s.ambientIntensity, 1.5f);
    // Hex 80 is 128, and a channel is its byte divided by 255, so about 0.502 and not exactly one
    // half.
    EXPECT_EQ(s.ambientLight.r, 128 / 255.0f);
    EXPECT_EQ(s.subtractiveShadowColor.a, 0.5f);
    EXPECT_EQ(s.skybox, "Skybox/Day");
    // The probe is three rows of nine. The last number of the first row and the first of the third
    // are both 9, so swapped indices or a reversed row would show up.
    EXPECT_EQ(s.ambientProbe.coefficients[0][8], 9);
    EXPECT_EQ(s.ambientProbe.coefficients[2][0], 9);
    EXPECT_EQ(s.customReflection, "Cube/Day");
    EXPECT_EQ(s.reflectionIntensity, 0.5f);
    EXPECT_EQ(s.reflectionBounces, 2);
    EXPECT_EQ(s.defaultReflectionMode, Engine::DefaultReflectionMode::Custom);
    EXPECT_EQ(s.defaultReflectionResolution, 256);
    EXPECT_EQ(s.haloStrength, 0.25f);
    EXPECT_EQ(s.flareStrength, 0.75f);
    EXPECT_EQ(s.flareFadeSpeed, 2);

    SaveTest::LogCapture log;
    Zumbra::RenderSettingsAsset b;
    // Five problems: an unknown mode name, a negative density, a probe of the wrong shape, a
    // misspelt key and a text where a bool belongs. The key that starts with an underscore is not
    // counted, and neither are absent fields, unlike in AppConst.
    const auto bad = nlohmann::json::parse(R"({"fogMode": "thick", "fogDensity": -1, "ambientProbe": [[1, 2]],
        "fogColour": [1, 1, 1], "fog": "yes", "_note": "people may leave notes"})");
    EXPECT_EQ(Zumbra::RenderSettingsAsset::Parse("Lighting/bad", bad, b), 5);
    EXPECT_EQ(b.fogMode, Engine::FogMode::ExponentialSquared) << "a bad field keeps its default";
    const auto lines = ContentTest::ContentLines(log);
    ASSERT_EQ(lines.size(), 5u);
    // Lines come in the order the fields are read, not the order in the text: fog is written after
    // fogMode but reported first, and the unknown key comes last.
    EXPECT_EQ(lines[0], "Content: Lighting/bad: field \"fog\": expected true or false");
    EXPECT_EQ(lines[1],
              "Content: Lighting/bad: field \"fogMode\": \"thick\" is not one of linear, exponential, "
              "exponentialSquared");
    EXPECT_EQ(lines[4], "Content: Lighting/bad: field \"fogColour\": unknown field (a typo?)");
}

// The shipped files, read from the game's own content folder.
struct ShippedContentTest : GameFixture {};

TEST_F(ShippedContentTest, EveryShippedCharacterBackgroundAndLightingReadsWithoutAProblem) {
    // Templates name their components by type, so the physics and finale types must be registered
    // before the first one is built.
    Engine::Physics::RegisterPhysicsComponents();
    Zumbra::Game::RegisterFinaleComponents();
    // The shipped constants set how far the loops below go, so raising characterMax or
    // backgroundMax without adding the files fails here.
    Zumbra::AppConst::Values shipped;
    ASSERT_EQ(
        Zumbra::AppConst::Parse("AppConst", Engine::Resources::LoadText("AppConst").value_or(""), shipped),
        0);

    SaveTest::LogCapture log;
    // Loads and builds one template and checks problems at both stages: those met while reading
    // the file and those met while creating its components. It returns null, with the failure
    // already recorded, when the load fails; minParts is a lower limit on the drawn parts.
    auto build = [&](const std::string& address, int minParts) -> GameObject* {
        // This handle lives only until the lambda returns, while the built object stays for the
        // caller to inspect.
        Engine::AssetHandle h = Addressables::Load<ObjectTemplate>(address);
        auto t = h.Get<ObjectTemplate>();
        if (!t) {
            ADD_FAILURE() << address << " did not load";
            return nullptr;
        }
        EXPECT_EQ(t->LoadProblems(), 0) << address;
        int problems = 0;
        GameObject& root = t->Instantiate(nullptr, &problems);
        EXPECT_EQ(problems, 0) << address;
        std::vector<Engine::MeshPart*> parts;
        root.GetComponentsInChildren(parts, true);
        EXPECT_GE(static_cast<int>(parts.size()), minParts) << address << " is drawn from primitive parts";
        return &root;
    };
    for (int n = 1; n <= shipped.characterMax; ++n) {
        const std::string address = Addressables::FormatAddress("Characters/{0:000}", n);
        GameObject* root = build(address, 20);
        // The failure is already recorded, so the loop goes on and the remaining characters are
        // still checked.
        if (!root) continue;
        const auto* animator = root->GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr) << address;
        for (const char* state : {"Idle", "LookAt", "Slap"})
            EXPECT_TRUE(animator->HasState(state)) << address << state;
        ASSERT_NE(root->GetComponent<Zumbra::Game::CharacterAnimation>(), nullptr) << address;
        // Every bone of the rag doll waits kinematic, and carries a bite target on layer 8 that the
        // units ride on when it falls.
        std::vector<Engine::Physics::Rigidbody*> bones;
        root->GetComponentsInChildren(bones, true);
        EXPECT_EQ(bones.size(), 7u) << address;
        for (const Engine::Physics::Rigidbody* bone : bones) {
            EXPECT_TRUE(bone->IsKinematic()) << address << " " << bone->GetGameObject().Name();
            const Engine::Transform* target = bone->GetTransform().Find("BiteTarget");
            ASSERT_NE(target, nullptr) << address << " " << bone->GetGameObject().Name();
            EXPECT_TRUE(target->GetGameObject().CompareTag("BiteTarget")) << address;
            EXPECT_EQ(target->GetGameObject().Layer(), 8) << address;
        }
    }
    std::vector<Engine::Color> fogs;
    for (int n = 1; n <= shipped.backgroundMax; ++n) {
        build(Addressables::FormatAddress("Backgrounds/{0:000}", n), 50);
        const std::string lighting = Addressables::FormatAddress("Lighting/{0:000}", n);
        const auto text = Engine::Resources::LoadText(lighting);
        ASSERT_TRUE(text) << lighting;
        Zumbra::RenderSettingsAsset a;
        // Lighting is settings and not a template, so it is parsed directly. Text that is not JSON
        // makes nlohmann's parse throw, which the test framework reports as a failure.
        EXPECT_EQ(Zumbra::RenderSettingsAsset::Parse(lighting, nlohmann::json::parse(*text), a), 0)
            << lighting;
        EXPECT_TRUE(a.fog) << lighting;
        // Each fog colour is compared with all earlier ones, so by the end every pair has been
        // checked: the third against the first and the second.
        for (const Engine::Color& other : fogs)
            EXPECT_FALSE(other == a.fogColor) << lighting << " has a look of its own";
        fogs.push_back(a.fogColor);
    }
    // One capture spans the whole test, so this also catches lines logged by loads whose results
    // looked right.
    EXPECT_TRUE(ContentTest::ContentLines(log).empty());
}

// The quick reading the game loads templates with, straight from simdjson's tree, takes the
// shipped files, and reads each exactly as the full reading does.
TEST_F(ShippedContentTest, TheQuickReadingTakesTheShippedTemplatesExactlyAsTheFullReadingDoes) {
    Zumbra::Game::RegisterGameComponents();
    Zumbra::Game::RegisterFinaleComponents();
    const std::filesystem::path root = Engine::Resources::ContentRoot();
    // One stage and one background stand for their kinds, while the four folders below are read in
    // full, so a file added there is covered without a change here. stem() drops the file
    // extension, which addresses do not carry.
    std::vector<std::string> addresses = {"Stages/001", "Backgrounds/001"};
    for (const char* folder : {"Characters", "Models", "Effects", "Skins"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            addresses.push_back(std::string(folder) + "/" + entry.path().stem().string());
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        const std::string text = Engine::Resources::LoadText(address).value_or("");
        // A simdjson element is only a view into a parsed document that it does not own, so the
        // quick template is built from it right away.
        simdjson::dom::element dom;
        ASSERT_TRUE(Engine::ContentDom::Parse(text, dom));
        const auto quick = ObjectTemplate::FromCleanContent(address, dom);
        // Null would mean that the quick reading did not accept this file, so this has to hold
        // before the two results can be compared.
        ASSERT_NE(quick, nullptr);
        const auto full =
            ObjectTemplate::FromContent(address, Engine::FieldReader::ParseObject(address, text));
        // The full reading is the reference, so it must itself be free of problems for the
        // comparison to mean anything.
        EXPECT_EQ(full->LoadProblems(), 0);
        EXPECT_TRUE(quick->Root() == full->Root());
    }
}
