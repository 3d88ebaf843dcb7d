// The preview stand with the shipped skin models: it opens on the saved selection, loads a skin's
// model once and only shows it again later, and a skin with no model shows nothing.
#include "core/SaveData.h"
#include "engine/anim/Animator.h"
#include "tests/support/GameFixture.h"
#include "ui/skins/PlayerSkinManager.h"

using namespace Zumbra;
using Engine::GameObject;
using Skin::ENUM_SKIN;
using Skin::PlayerSkin;
using Skin::PlayerSkinManager;

namespace {

struct PlayerSkinManagerTest : GameFixture {
    PlayerSkinManagerTest() { SaveData::SetHaveSkin(~0); }
    PlayerSkinManager& MakeStand() { return GameObject::Create("Stand").AddComponent<PlayerSkinManager>(); }
    static int ActiveModels(const PlayerSkinManager& stand) {
        int n = 0;
        for (const auto& skin : stand.LoadedSkins()) n += skin.Get() && skin->GetGameObject().ActiveSelf();
        return n;
    }
};

TEST_F(PlayerSkinManagerTest, ShowsOneModelAndLoadsEachOnce) {
    SaveData::SetSelectedSkin(ENUM_SKIN::SKIN_BAT);
    PlayerSkinManager& stand = MakeStand();
    ASSERT_EQ(stand.LoadedSkins().size(), 1u);
    PlayerSkin* bat = stand.GetSelectedPlayerSkin();
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->Skin(), ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(bat->GetTransform().Parent(), &stand.GetTransform());
    ASSERT_NE(stand.GetSelectedSkinAnimator(), nullptr);
    EXPECT_TRUE(stand.GetSelectedSkinAnimator()->HasState("Fly"));

    stand.SetSelectedSkin(ENUM_SKIN::SKIN_GOLD);
    ASSERT_EQ(stand.LoadedSkins().size(), 2u);
    EXPECT_EQ(stand.GetSelectedPlayerSkin()->Skin(), ENUM_SKIN::SKIN_GOLD);
    EXPECT_FALSE(bat->GetGameObject().ActiveSelf());
    EXPECT_EQ(ActiveModels(stand), 1);

    stand.SetSelectedSkin(ENUM_SKIN::SKIN_BAT);  // back: shown again, not loaded again
    runtime.RunFrames(2);
    EXPECT_EQ(stand.LoadedSkins().size(), 2u);
    EXPECT_EQ(stand.GetSelectedPlayerSkin(), bat);
    EXPECT_TRUE(bat->GetGameObject().ActiveSelf());
    EXPECT_EQ(ActiveModels(stand), 1);
    EXPECT_EQ(stand.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(SaveData::SelectedSkin(), ENUM_SKIN::SKIN_BAT);  // the stand never stores a selection
}

TEST_F(PlayerSkinManagerTest, ASkinWithoutAModelShowsNothing) {
    PlayerSkinManager& stand = MakeStand();
    ASSERT_NE(stand.GetSelectedSkinAnimator(), nullptr);  // the default mosquito
    stand.SetSelectedSkin(static_cast<ENUM_SKIN>(77));
    runtime.RunFrames(1);
    EXPECT_EQ(stand.GetSelectedSkinAnimator(), nullptr);
    EXPECT_EQ(ActiveModels(stand), 0);
    stand.SetSelectedSkin(ENUM_SKIN::SKIN_DEFAULT);
    EXPECT_EQ(ActiveModels(stand), 1);
    EXPECT_EQ(stand.LoadedSkins().size(), 1u);
}

}  // namespace
