// The level-clear screen as the main scene builds it, driven by taps where it is drawn: the multiply
// advert (watched, closed early, none ready) with its label following the needle, the next button's
// delay, the coin counter's counts and the coin burst's single end.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ScreensFixture.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "game/GameInitializer.h"
#include "engine/audio/Audio.h"
#include "ui/CoinCounterUI.h"
#include "ui/CoinGetEffect.h"
#include "ui/GameClearUI.h"
#include "ui/MainScreens.h"

namespace {

using Zumbra::PlayData;
using Zumbra::SaveData;
using namespace Zumbra::UI;

class GameClearUITest : public ScreensFixture {
protected:
    GameClearUITest() {
        runtime.Scenes().RegisterScene("Main", [this](Engine::Scene&) {
            UiManager& manager = BuildMainScreens();
            clear = dynamic_cast<GameClearUI*>(manager.gameClear.Get());
            counter = dynamic_cast<CoinCounterUI*>(manager.coinCounter.Get());
            manager.gameClear = nullptr;  // its end reloads nothing here (UiManagerTest has that part)
        });
    }
    // A cleared level 7 that paid 100 blood and 20 drops, already added to 500 saved coins; the
    // level-clear screen and the coin counter are up, as at Result.
    void OpenCleared() {
        PlayData& play = PlayData::Instance();
        play.PlayingLevel = 7;
        play.GoalUnitCount = 100;
        play.SetBloodDropCount(20);
        SaveData::SetCoin(500);
        play.DisplayCoin = 380;
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(2);
        hides = std::make_shared<int>(0);
        clear->OnHideAsObservable().Subscribe([h = hides] { ++*h; }).AddTo(bag);
        clear->Show();
        counter->Show();
        runtime.RunFrames(1);
    }
    // Stops the needle at `degrees` (signed) and lets one frame pass.
    void HoldNeedle(float degrees) {
        MultiplyGaugeUI& gauge = *clear->multiplyGauge.Get();
        gauge.SetIsPlaying(false);
        gauge.handleAnimator->GetTransform().SetLocalEulerAngles({0, 0, degrees});
        runtime.RunFrames(1);
    }
    std::string Label() const { return clear->multiplyButtonLabel->GetText(); }
    std::string Expected() const { return "+" + std::to_string(120 * clear->multiplyGauge->GetMultiplier()); }
    static bool Up(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }

    GameClearUI* clear = nullptr;
    CoinCounterUI* counter = nullptr;
    std::shared_ptr<int> hides;
    Engine::Rx::CompositeDisposable bag;
};

TEST_F(GameClearUITest, TheMultiplyLabelFollowsTheSwingingNeedle) {
    OpenCleared();
    EXPECT_EQ(clear->levelLabel->GetText(), "Level 7");
    EXPECT_EQ(PlayData::Instance().LevelCoins(), 120);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        runtime.RunFrames(1);
        ASSERT_EQ(Label(), Expected()) << "frame " << i;
        seen.insert(Label());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"+240", "+360", "+720"})) << "the needle crosses every zone";
}

// With a base of 120 and the needle in the medium zone (x3), a watched advert adds 240 to the saved
// coins, hides the buttons, and after the burst's first coin and 0.8 s the screen is done, once. The
// advert is taken before the next button's delay is over: that button never comes back.
TEST_F(GameClearUITest, AWatchedMultiplyAdvertPaysTheProductAndEndsAfterTheBurst) {
    OpenCleared();
    HoldNeedle(16);
    Engine::Button& multiply = *clear->multiplyButton.Get();
    const std::size_t vibrations = Vibrations();
    Tap(multiply);
    ASSERT_EQ(adverts->shown.size(), 1u);
    EXPECT_EQ(adverts->shown[0]->placement, "coin_multiplication");
    EXPECT_EQ(adverts->shown[0]->level, 7);
    EXPECT_EQ(Vibrations(), vibrations + 1);
    EXPECT_FALSE(clear->multiplyGauge->IsPlaying()) << "the needle stops";
    const std::string stopped = Label();
    EXPECT_EQ(stopped, "+360");
    EXPECT_FALSE(clear->nextButton->IsInteractable()) << "no way on while the advert plays";
    runtime.RunFrames(30);
    EXPECT_EQ(Label(), stopped);

    CloseAdvert(true);
    EXPECT_EQ(Engine::Audio::HeardCount("Reward"), 1);
    EXPECT_EQ(SaveData::Coin(), 740) << "240 on top of the 120 already added";
    EXPECT_EQ(OnDisk<std::int32_t>(SaveData::CoinKey), 740) << "flushed when paid";
    EXPECT_FALSE(Up(clear->multiplyButton.Get()));
    EXPECT_FALSE(Up(clear->nextButton.Get()));
    int frames = 0;
    while (*hides == 0 && frames < 600) {
        runtime.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(*hides, 1);
    EXPECT_GT(frames, 48) << "the burst, then 0.8 s";
    EXPECT_TRUE(Up(clear));
    EXPECT_EQ(PlayData::Instance().DisplayCoin, SaveData::Coin());
    runtime.RunFrames(150);  // past the next button's delay
    EXPECT_EQ(counter->coinLabel->GetText(), std::to_string(SaveData::Coin()));
    EXPECT_FALSE(Up(clear->nextButton.Get()));
    EXPECT_EQ(*hides, 1);
}

// The coins the lifecycle adds when the level is cleared are the base the screen multiplies: the
// multiplied payout lands the purse on exactly the label's sum.
TEST_F(GameClearUITest, TheClearedLevelsAwardIsTheBaseOfTheMultipliedPayout) {
    SaveData::SetLevel(7);
    SaveData::SetCoin(500);
    runtime.Scenes().LoadScene("Main");
    runtime.RunFrames(2);
    Engine::GameObject::Create("GameInitializer").AddComponent<Zumbra::Game::GameInitializer>();
    runtime.RunFrames(1);
    PlayData& play = PlayData::Instance();
    play.SetUnitCount(100);
    Zumbra::GameEventManager::Notify(Zumbra::GameEvent::Goal);
    play.SetBloodDropCount(20);
    Zumbra::GameEventManager::Notify(Zumbra::GameEvent::GameClear);
    EXPECT_EQ(SaveData::Coin(), 620) << "blood 100 plus 20 drops";
    clear->Show();
    runtime.RunFrames(1);
    HoldNeedle(16);
    Tap(*clear->multiplyButton.Get());
    EXPECT_EQ(Label(), "+360");
    CloseAdvert(true);
    EXPECT_EQ(SaveData::Coin(), 500 + 360);
}

// The borders belong to the zone inside them, on either side; the needle is read as a signed angle.
TEST_F(GameClearUITest, TheNeedlesZonesGiveTheirMultipliersUpToTheirBorders) {
    for (auto [degrees, multiplier] : {std::pair{0.0f, 6},
                                       {11.5f, 6},
                                       {-11.5f, 6},
                                       {11.6f, 3},
                                       {22, 3},
                                       {-22, 3},
                                       {22.1f, 2},
                                       {-58, 2},
                                       {170, 2}})
        EXPECT_EQ(MultiplyGaugeUI::MultiplierForAngle(degrees), multiplier) << degrees;
    OpenCleared();
    for (auto [degrees, label] : {std::pair{0.0f, "+720"}, {-16, "+360"}, {350, "+720"}, {-40, "+240"}}) {
        HoldNeedle(degrees);
        clear->UpdateMultiplyButtonLabel();
        EXPECT_EQ(Label(), label) << degrees;
    }
}

TEST_F(GameClearUITest, AMultiplyAdvertClosedEarlyGivesTheChoiceBackWithTheNeedleSwinging) {
    OpenCleared();
    runtime.RunFrames(130);
    Tap(*clear->multiplyButton.Get());
    ASSERT_EQ(adverts->shown.size(), 1u);
    CloseAdvert(false);
    EXPECT_EQ(SaveData::Coin(), 500);
    EXPECT_TRUE(clear->multiplyGauge->IsPlaying());
    EXPECT_TRUE(clear->multiplyButton->IsInteractable());
    EXPECT_TRUE(clear->nextButton->IsInteractable());
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        runtime.RunFrames(1);
        ASSERT_EQ(Label(), Expected());
        seen.insert(Label());
    }
    EXPECT_GT(seen.size(), 1u) << "the label follows the needle again";
    EXPECT_EQ(*hides, 0);

    // With no advert ready the button is darkened and a tap does nothing at all.
    adverts->ready = false;
    runtime.RunFrames(1);
    EXPECT_TRUE(clear->multiplyButton->GetTransform().Find("Cover")->GetGameObject().ActiveSelf());
    Tap(*clear->multiplyButton.Get());
    EXPECT_EQ(adverts->shown.size(), 1u);
    EXPECT_TRUE(clear->multiplyGauge->IsPlaying());
}

TEST_F(GameClearUITest, NextAppearsAfterTheDelayAndCountsUpToTheSavedCoins) {
    OpenCleared();
    Engine::Time::SetTimeScale(0);
    runtime.RunFrames(114);  // 1.9 s of real time
    EXPECT_FALSE(Up(clear->nextButton.Get()));
    runtime.RunFrames(10);
    ASSERT_TRUE(Up(clear->nextButton.Get()));
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(counter->coinLabel->GetText(), "380");
    Tap(*clear->nextButton.Get());
    EXPECT_FALSE(clear->multiplyButton->IsInteractable());
    EXPECT_EQ(PlayData::Instance().DisplayCoin, 500);
    runtime.RunFrames(6);
    EXPECT_EQ(*hides, 1);
    EXPECT_TRUE(adverts->shown.empty());
    runtime.RunFrames(20);
    EXPECT_EQ(counter->coinLabel->GetText(), "500");
}

// A new count finishes the running one at once and counts on from the value before the change.
TEST_F(GameClearUITest, ANewCountFinishesTheRunningOne) {
    OpenCleared();
    EXPECT_EQ(counter->coinLabel->GetText(), "380");
    const int ticks = Engine::Audio::HeardCount("CoinCount");
    PlayData::Instance().DisplayCoin = 1000;
    runtime.RunFrames(6);  // 0.1 s of the 0.3 s count
    const int midway = std::stoi(counter->coinLabel->GetText());
    EXPECT_GT(midway, 380);
    EXPECT_LT(midway, 1000);
    PlayData::Instance().DisplayCoin = 1100;
    runtime.RunFrames(1);
    const int next = std::stoi(counter->coinLabel->GetText());
    EXPECT_GE(next, 1000) << "the first count was finished";
    EXPECT_LT(next, 1050);
    runtime.RunFrames(18);
    EXPECT_EQ(counter->coinLabel->GetText(), "1100");
    EXPECT_FALSE(counter->IsCounting());
    PlayData::Instance().DisplayCoin = 900;  // a purchase counts down, silently
    runtime.RunFrames(1);
    EXPECT_EQ(Engine::Audio::HeardCount("CoinCount"), ticks + 2) << "the ticks of each count up";
}

TEST_F(GameClearUITest, ABurstReportsItsEndOnceAndItsCoinsGo) {
    OpenCleared();
    CoinGetEffect& effect = *clear->coinGetEffect.Get();
    const std::size_t children = effect.GetTransform().Children().size();
    effect.coinNum = 9;
    int ends = 0;
    const int clinks = Engine::Audio::HeardCount("CoinLand");
    effect.Play([&ends] { ++ends; });
    EXPECT_EQ(effect.GetTransform().Children().size(), children + 9);
    runtime.RunFrames(90);  // longer than the slowest coin
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Engine::Audio::HeardCount("CoinLand"), clinks + 9) << "a clink as each coin lands";
    EXPECT_EQ(effect.GetTransform().Children().size(), children);
    effect.Play(nullptr);  // no end action is fine too
    runtime.RunFrames(90);
    EXPECT_EQ(ends, 1);
}

}  // namespace
