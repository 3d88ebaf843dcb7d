// The skin gauge on the level-clear screen and the skin unlock scene, as the game builds them, driven
// frame by frame with taps where the widgets are drawn: the gauge's label and count, "Lose it" held
// back until it has faded in, an advert closed early or watched, a grant that gives nothing, and an
// advert that ends after the scene has gone.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "skin/SkinConditionManager.h"
#include "skin/SkinUnlockUtility.h"
#include "ui/GameClearUILayout.h"
#include "ui/MainScreens.h"
#include "ui/SkinGaugeUI.h"
#include "ui/SkinUnlockScene.h"
#include "ui/SkinUnlockSceneConductor.h"

namespace {

using Zumbra::PlayData;
using Zumbra::SaveData;
using Zumbra::Skin::SkinConditionManager;
using Zumbra::Skin::SkinUnlockUtility;
using namespace Zumbra::UI;
using enum Zumbra::Skin::ENUM_SKIN;

// Frames in one second of game time. The waits below are written as fractions of it, so it has to
// match the length of the runtime's frame.
constexpr int Fps = 60;

TEST(SkinGaugeLabelTest, ThousandthsTruncatedThenTenthsRoundedUp) {
    struct Case {
        float t;
        const char* shown;
    };
    // 1/3 is cut to 333 thousandths, that is 33.3, and goes up to 34%, where ordinary rounding
    // would give 33%. 0.0009 is cut to 0 thousandths and stays 0%, while 0.0011 keeps one
    // thousandth, 0.1%, and shows 1%.
    const Case cases[] = {{1.0f / 3, "34%"}, {0, "0%"}, {0.5f, "50%"}, {0.75f, "75%"},
                          {2.0f / 3, "67%"}, {0.0009f, "0%"}, {0.0011f, "1%"}, {1, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(SkinGaugeUI::FormatPercent(c.t), c.shown) << c.t;
}

class SkinGaugeUITest : public ScreensFixture {
protected:
    SkinGaugeUITest() {
        SkinUnlockUtility::Initialize();
        runtime.Scenes().RegisterScene("Main", [this](Engine::Scene&) {
            UiManager& manager = BuildMainScreens();
            // Taken before the manager's own reference is cleared, since the screen can't be
            // reached through the manager afterwards.
            clear = manager.gameClear.Get();
            manager.gameClear = nullptr;  // its end reloads nothing here
        });
    }
    // The level-clear screen up after a level that took the gauge from `before` to `after`.
    SkinGaugeUI& Open(float before, float after) {
        // Follows a level's order: the scene is built on the old gauge, then the start value is
        // noted and the new one saved, and only then is the screen shown, so that it has both ends
        // of the count.
        SaveData::SetSkinGauge(before);
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(2);
        PlayData::Instance().SkinGaugeBefore = before;
        SaveData::SetSkinGauge(after);
        clear->Show();
        auto* gauge = runtime.Scenes().FindObjectOfType<SkinGaugeUI>(true);
        EXPECT_NE(gauge, nullptr);
        runtime.RunFrames(1);
        return *gauge;
    }
    UiBase* clear = nullptr;
};

TEST_F(SkinGaugeUITest, ShowsTheLevelsStartThenCountsToNowAfterASecond) {
    SkinGaugeUI& gauge = Open(0.5f, 0.75f);
    EXPECT_EQ(gauge.baseImage->Sprite(), "SkinGauge/Bat_base");
    EXPECT_EQ(gauge.fillImage->Sprite(), "SkinGauge/Bat_fill");
    EXPECT_EQ(gauge.percentLabel->GetText(), "50%");
    EXPECT_FLOAT_EQ(gauge.fillImage->FillAmount(), 0.5f);
    // Open ran one frame after Show, so this makes 59, one short of a second. The 62 frames of the
    // loop below bring the total to 121, just past one second held plus one second of counting.
    runtime.RunFrames(Fps - 2);
    EXPECT_EQ(gauge.percentLabel->GetText(), "50%") << "held for the first second";
    float last = 0.5f;
    for (int i = 0; i < Fps + 2; ++i) {
        runtime.RunFrames(1);
        const float fill = gauge.fillImage->FillAmount();
        EXPECT_GE(fill, last);
        // For example, a fill of 0.625 must read 63% in the same frame.
        EXPECT_EQ(gauge.percentLabel->GetText(), SkinGaugeUI::FormatPercent(fill)) << "the fill follows the label";
        last = fill;
    }
    EXPECT_EQ(gauge.percentLabel->GetText(), "75%") << "counted within a second";
    EXPECT_FLOAT_EQ(gauge.fillImage->FillAmount(), 0.75f);
}

TEST_F(SkinGaugeUITest, HiddenOnceEveryGaugeSkinIsOwned) {
    // -1 has every bit set, so each skin's flag reads as owned.
    SaveData::SetHaveSkin(-1);
    SkinGaugeUI& gauge = Open(0, 0);
    EXPECT_FALSE(gauge.GetGameObject().ActiveSelf());
    EXPECT_TRUE(clear->GetGameObject().ActiveSelf());
}

class SkinUnlockSceneTest : public ScreensFixture {
protected:
    SkinUnlockSceneTest() {
        SkinUnlockUtility::Initialize();
        // Main is empty because the tests only check that it becomes the active scene.
        runtime.Scenes().RegisterScene("Main", [](Engine::Scene&) {});
        runtime.Scenes().RegisterScene("SkinUnlock", BuildSkinUnlockScene);
    }
    // The scene opened on a full gauge for the bat.
    SkinUnlockSceneConductor& Open() {
        // Set before the load; a gauge below 1 gets no grant.
        SaveData::SetSkinGauge(1);
        runtime.Scenes().LoadScene("SkinUnlock");
        runtime.RunFrames(2);  // built, then started
        conductor = runtime.Scenes().FindObjectOfType<SkinUnlockSceneConductor>(false);
        EXPECT_NE(conductor, nullptr);
        return *conductor;
    }
    std::string Active() { return runtime.Scenes().ActiveScene().Name(); }
    bool OnOffer() const {
        return conductor->m_ObjUnlock->ActiveSelf() && !conductor->m_ObjGet->ActiveSelf();
    }
    Engine::Button& Collect() const { return *conductor->m_ButtonCollect.Get(); }
    Engine::Button& LoseIt() const { return *conductor->m_ButtonLoseIt.Get(); }
    float LoseItAlpha() const { return LoseIt().GetGameObject().GetComponent<Engine::Text>()->color.a; }

    // Set by Open. The helpers above read through it, so they may be used only after Open and
    // while the SkinUnlock scene is loaded.
    SkinUnlockSceneConductor* conductor = nullptr;
};

TEST_F(SkinUnlockSceneTest, LoseItAnswersOnlyOnceItHasFadedIn) {
    SkinUnlockSceneConductor& scene = Open();
    EXPECT_EQ(scene.m_Screen->color.a, 1.0f) << "the backdrop is opaque";
    EXPECT_TRUE(OnOffer());
    EXPECT_EQ(scene.m_Image->Sprite(), "IconSkins/Bat");
    EXPECT_EQ(scene.m_MgrDefault->GetSelectedSkin(), SKIN_DEFAULT) << "the offer previews the plain mosquito";
    EXPECT_EQ(LoseItAlpha(), 0.0f);
    // Tapped every half second of the first two seconds, and in the middle of the fade: nothing.
    for (int i = 0; i < 4; ++i) {
        // A tap takes two frames, so waiting Fps / 2 - 2 = 28 more makes each round 30 frames and
        // the four rounds 2 s.
        Tap(LoseIt());
        runtime.RunFrames(Fps / 2 - 2);
        EXPECT_EQ(Active(), "SkinUnlock");
    }
    runtime.RunFrames(Fps / 4);  // 2.25 s
    EXPECT_GT(LoseItAlpha(), 0.0f);
    EXPECT_LT(LoseItAlpha(), 1.0f);
    Tap(LoseIt());
    EXPECT_EQ(Active(), "SkinUnlock") << "still fading";
    // 120 + 15 + 2 + 15 = 152 frames since Open returned, about 2.53 s.
    runtime.RunFrames(Fps / 4);  // past 2.5 s
    EXPECT_EQ(LoseItAlpha(), 1.0f);
    ASSERT_TRUE(LoseIt().IsInteractable());
    Tap(LoseIt());
    EXPECT_EQ(Active(), "Main");
    EXPECT_FALSE(SkinConditionManager::HaveSkin(SKIN_BAT)) << "given up";
    // Declining uses up the gauge and moves the next skin on to the bee, though the bat was not
    // granted.
    EXPECT_EQ(SaveData::SkinGauge(), 0.0f);
    EXPECT_EQ(SaveData::NextUnlockSkin(), SKIN_BEE);
    EXPECT_EQ(OnDisk<float>(SaveData::SkinGaugeKey), 0.0f) << "giving up is flushed too";
    EXPECT_EQ(OnDisk<Zumbra::Skin::ENUM_SKIN>(SaveData::NextUnlockSkinKey), SKIN_BEE);
}

TEST_F(SkinUnlockSceneTest, AnAdvertClosedEarlyLeavesTheOfferWithBothButtons) {
    Open();
    Tap(Collect());
    ASSERT_EQ(adverts->shown.size(), 1u);
    CloseAdvert(false);
    // 3 s outlasts the 2.5 s by which "Lose it" has faded in, so the button check below does not
    // depend on the fade.
    runtime.RunFrames(3 * Fps);
    EXPECT_TRUE(OnOffer());
    EXPECT_FALSE(SkinConditionManager::HaveSkin(SKIN_BAT));
    EXPECT_EQ(SaveData::SkinGauge(), 1.0f) << "still full: the player may try again";
    EXPECT_TRUE(Collect().IsInteractable());
    EXPECT_TRUE(LoseIt().IsInteractable());
    Tap(Collect());
    EXPECT_EQ(adverts->shown.size(), 2u) << "another advert";
}

TEST_F(SkinUnlockSceneTest, AWatchedAdvertGrantsAndWearsTheSkinThenNextGoesBack) {
    SkinUnlockSceneConductor& scene = Open();
    Tap(Collect());
    // Plays displayed, reward and hidden in that order. No frame runs before the checks, so the
    // grant, the previews and the save must all happen within the callbacks.
    CloseAdvert(true);
    EXPECT_FALSE(OnOffer());
    EXPECT_EQ(scene.m_MgrUnlock->GetSelectedSkin(), SKIN_BAT) << "the reward previews the new skin";
    EXPECT_TRUE(scene.m_MgrUnlock->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.m_MgrDefault->GetGameObject().ActiveSelf());
    EXPECT_TRUE(SkinConditionManager::HaveSkin(SKIN_BAT));
    EXPECT_EQ(SaveData::SelectedSkin(), SKIN_BAT);
    EXPECT_EQ(SaveData::NextUnlockSkin(), SKIN_BEE);
    // The grant is on disk at once.
    EXPECT_EQ(OnDisk<Zumbra::Skin::ENUM_SKIN>(SaveData::SelectedSkinKey), SKIN_BAT);
    EXPECT_EQ(OnDisk<Zumbra::Skin::ENUM_SKIN>(SaveData::NextUnlockSkinKey), SKIN_BEE);
    EXPECT_EQ(OnDisk<float>(SaveData::SkinGaugeKey), 0.0f);
    runtime.RunFrames(1);
    Tap(*scene.m_ButtonNext.Get());
    EXPECT_EQ(Active(), "Main");
}

TEST_F(SkinUnlockSceneTest, AGrantThatGivesNothingStaysOnTheOffer) {
    Open();
    // Lowered only after Open, so the offer is already up when the reward arrives; the scene has
    // to go by the result of the grant, not by the reward alone.
    SaveData::SetSkinGauge(0.5f);  // no longer full: Unlock grants nothing
    Tap(Collect());
    CloseAdvert(true);
    EXPECT_TRUE(OnOffer());
    EXPECT_FALSE(SkinConditionManager::HaveSkin(SKIN_BAT));
}

TEST_F(SkinUnlockSceneTest, AnAdvertEndingAfterTheSceneHasGoneStillGrantsTheSkin) {
    Open();
    Tap(Collect());
    runtime.Scenes().LoadScene("Main");
    runtime.RunFrames(2);
    ASSERT_EQ(Active(), "Main");
    // The conductor's scene has been replaced by now, so the grant has to work without it. The
    // checks read only the saved skins, because the conductor pointer must not be used here.
    CloseAdvert(true);
    runtime.RunFrames(1);
    EXPECT_TRUE(SkinConditionManager::HaveSkin(SKIN_BAT));
    EXPECT_EQ(SaveData::SelectedSkin(), SKIN_BAT);
}

}  // namespace
