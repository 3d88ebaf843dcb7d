// The unit's skin loader with the shipped skin models: it follows the saved selection frame by
// frame, its clones wear the copy they were made with, and a skin without a model falls back to
// the default mosquito with one log line for all the units.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "game/PlayerUnitSkinLoader.h"
#include "tests/core/save/SaveTestSupport.h"
#include "tests/engine/AddressablesTestSupport.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;
using Engine::GameObject;
using Game::PlayerUnitSkinLoader;
using Skin::ENUM_SKIN;

namespace {

struct PlayerUnitSkinLoaderTest : GameFixture {
    PlayerUnitSkinLoaderTest() { SaveData::SetHaveSkin(~0); }

    PlayerUnitSkinLoader& MakeUnit() { return GameObject::Create("Unit").AddComponent<PlayerUnitSkinLoader>(); }
};

// The shipped file at an address, to copy into a temporary content root.
std::string Shipped(const std::string& address) {
    std::ifstream in(Engine::Resources::ContentRoot() / (address + ".json"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(PlayerUnitSkinLoaderTest, WearsTheSelectionAndFollowsItsChanges) {
    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_GOLD);
    PlayerUnitSkinLoader& unit = MakeUnit();
    ASSERT_TRUE(unit.IsLoaded());
    EXPECT_EQ(unit.LoadedAddress(), "Skins/Gold");
    GameObject* gold = unit.Skin();
    const Engine::Handle<GameObject> goldHandle(gold);
    EXPECT_EQ(gold->GetTransform().Parent(), &unit.GetTransform());
    ASSERT_NE(gold->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_TRUE(gold->GetComponent<Engine::Animator>()->HasState("Fly"));
    EXPECT_TRUE(gold->GetComponent<Engine::Animator>()->HasState("Bite"));

    runtime.RunFrames(3);
    EXPECT_EQ(unit.Skin(), gold);  // no change, no reload

    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_BAT);
    runtime.RunFrames(1);
    EXPECT_EQ(unit.LoadedAddress(), "Skins/Bat");
    EXPECT_EQ(unit.LoadedSkin(), ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(goldHandle.Get(), nullptr);  // destroyed
    EXPECT_TRUE(unit.Skin()->GetComponent<Engine::Animator>()->HasState("Bite"));
    runtime.RunFrames(1);
    EXPECT_EQ(unit.GetTransform().ChildCount(), 1u);  // the old skin is gone
}

TEST_F(PlayerUnitSkinLoaderTest, AClonedUnitWearsItsOwnCopyWithoutLoadingAgain) {
    PlayerUnitSkinLoader& unit = MakeUnit();
    GameObject& clone = Engine::Instantiate(unit.GetGameObject());
    auto* copy = clone.GetComponent<PlayerUnitSkinLoader>();
    ASSERT_TRUE(copy->IsLoaded());
    EXPECT_EQ(copy->Skin()->GetTransform().Parent(), &clone.GetTransform());
    EXPECT_EQ(clone.GetTransform().ChildCount(), 1u);
}

TEST_F(PlayerUnitSkinLoaderTest, ASkinWithoutAModelFallsBackToTheDefaultAndIsLoggedOnce) {
    // Every skin ships a model, so the content here holds the default mosquito only.
    const std::string files[] = {"Skins/Default", "Animations/Mosquito/Fly", "Animations/Mosquito/Bite"};
    std::vector<std::string> texts;
    for (const std::string& address : files) texts.push_back(Shipped(address));
    const ContentTest::TempContent content;
    for (std::size_t i = 0; i < texts.size(); ++i) content.Write(files[i], texts[i]);
    SaveTest::LogCapture log;
    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_GLASS);
    PlayerUnitSkinLoader& unit = MakeUnit();
    GameObject& clone = Engine::Instantiate(unit.GetGameObject());
    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_HAT);
    runtime.RunFrames(1);
    for (const PlayerUnitSkinLoader* u : {&unit, clone.GetComponent<PlayerUnitSkinLoader>()}) {
        ASSERT_TRUE(u->IsLoaded());
        EXPECT_EQ(u->LoadedAddress(), PlayerUnitSkinLoader::DefaultAddress);
    }
    int glass = 0, hat = 0;
    for (const std::string& line : log.Lines()) {
        glass += line.find("Skins/Glass") != std::string::npos;
        hat += line.find("Skins/Hat") != std::string::npos;
    }
    EXPECT_EQ(glass, 1);
    EXPECT_EQ(hat, 1);
}

}  // namespace
