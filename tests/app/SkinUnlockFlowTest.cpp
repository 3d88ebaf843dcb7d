// The skin unlock scene in the real program: a level cleared with the gauge one step from full opens
// "SkinUnlock" from the level-clear screen, and giving the skin up there returns to the main scene
// at the next level. The idle bot plays the level (it clears level 1), presses Next, and presses
// "Lose it" once it answers.
#include <gtest/gtest.h>

#include "app/Program.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "skin/SkinConditionManager.h"
#include "tests/core/save/SaveTestSupport.h"
#include "ui/SkinUnlockSceneConductor.h"

using namespace Swarm::App;

TEST(SkinUnlockFlowTest, AFullGaugeOpensTheUnlockSceneAndLeavingItGoesOnToTheNextLevel) {
    SaveTest::TempDir dir;
    Options options;
    options.dataDir = dir.Path().string();
    options.headless = true;
    Program program(options);
    Zumbra::SaveData::SetSkinGauge(2.0f / 3);
    program.UseBot(Bot::Kind::Idle, 1);
    program.OpenFirstScene();
    Engine::SceneManager& scenes = program.GetRuntime().Scenes();
    auto active = [&scenes] { return scenes.ActiveScene().Name(); };
    ASSERT_TRUE(program.FramesUntil([&] { return active() == "SkinUnlock"; }, 60 * 240)) << "in " << active();
    EXPECT_EQ(Zumbra::SaveData::Level(), 2) << "level 1 was cleared";
    EXPECT_EQ(Zumbra::SaveData::SkinGauge(), 1.0f);

    auto* conductor = scenes.FindObjectOfType<Zumbra::UI::SkinUnlockSceneConductor>();
    ASSERT_NE(conductor, nullptr);
    Engine::Button* loseIt = conductor->m_ButtonLoseIt.Get();
    ASSERT_TRUE(program.FramesUntil([&] { return active() != "SkinUnlock" || loseIt->IsInteractable(); }, 60 * 3));
    EXPECT_EQ(active(), "SkinUnlock") << "held until Lose it answers";
    ASSERT_TRUE(program.FramesUntil([&] { return active() == "Main"; }, 10));
    program.Frame();
    EXPECT_EQ(Zumbra::PlayData::Instance().PlayingLevel, 2);
    EXPECT_FALSE(Zumbra::Skin::SkinConditionManager::HaveSkin(Zumbra::Skin::ENUM_SKIN::SKIN_BAT));
    EXPECT_EQ(Zumbra::SaveData::SkinGauge(), 0.0f);
    EXPECT_EQ(Zumbra::SaveData::NextUnlockSkin(), Zumbra::Skin::ENUM_SKIN::SKIN_BEE);
}
