// The title: its caption and boss title (its heading lower on boss levels), the first touch that starts the level, the extra-units
// offer made after every second level end and removed once granted, and the bonus offer with its
// three ways out, the delay of the way out that declines, and a retry after a watched advert.
#include <gtest/gtest.h>

#include <string>

#include "TopUIFixture.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "ui/DialogManager.h"
#include "ui/LocalizeTextMaster.h"

namespace {

using Zumbra::GameEvent;
using Zumbra::GameEventManager;
using Zumbra::PlayData;
using Zumbra::UI::TopUI;

class TopUITest : public TopUIFixture {
protected:
    TopUITest() {
        GameEventManager::OnReceivedAsObservable(GameEvent::Start).Subscribe([this] { ++starts; }).AddTo(bag);
    }
    bool OnBonusOffer() const {
        return Up(title->bonusLevelRoot.Get()) && !Up(title->normalLevelRoot.Get()) &&
               !title->background.Get()->Enabled();
    }
    bool OnNormalTitle() const {
        return !Up(title->bonusLevelRoot.Get()) && Up(title->normalLevelRoot.Get()) &&
               title->background.Get()->Enabled();
    }
    // Ends the level as the lifecycle does (the offer flips), then opens the saved level again.
    TopUI& EndAndReopen(GameEvent end) {
        GameEventManager::Notify(GameEvent::Start);
        GameEventManager::Notify(end);
        runtime.RunFrames(70);  // past Result
        return Open(Zumbra::SaveData::Level());
    }

    Engine::Rx::CompositeDisposable bag;
    int starts = 0;
};

TEST_F(TopUITest, TheCaptionShowsTheLevelAndTheBossTitleOnlyOnBossLevels) {
    for (int level : {4, 5, 10, 11}) {
        SCOPED_TRACE(level);
        TopUI& top = Open(level);
        ASSERT_EQ(top.levelLabels.size(), 2u) << "the normal title's and the bonus offer's";
        for (const auto& label : top.levelLabels)
            EXPECT_EQ(label.Get()->GetText(),
                      Zumbra::LocalizeTextMaster::Get("LEVEL") + " " + std::to_string(level));
        EXPECT_EQ(Up(top.bossLevelTitle.Get()), level % 5 == 0);
        // Under the boss, which flies above the heading on its levels.
        EXPECT_EQ(top.heading.Get()->AnchoredPosition().y, level % 5 == 0 ? -TopUI::BossHeadingDrop : 0.0f);
    }
}

// A touch on a button does not start the level; the first touch on the background does, once.
TEST_F(TopUITest, TheFirstTouchOnTheBackgroundStartsTheLevel) {
    TopUI& top = Open(2);
    ASSERT_TRUE(OnNormalTitle());
    Tap(*top.skinSelectButton.Get());  // no skin scene here: logged, and the title stays
    Tap(*top.settingButton.Get());
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(Up(&top));
    auto* dialogs = Zumbra::UI::DialogManager::Instance();
    ASSERT_TRUE(dialogs && dialogs->IsShowing()) << "the settings button opens the settings";
    dialogs->Current()->Hide();
    runtime.RunFrames(1);
    TapMiddle();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(Up(&top));
    TapMiddle();
    EXPECT_EQ(starts, 1);
}

// The lifecycle flips the offer at every level end, cleared or failed; granted, it adds the units
// to this level's start and is gone; closed early it stays; with no advert ready it is covered.
TEST_F(TopUITest, TheExtraUnitsOfferComesAfterEverySecondLevelEndAndGoesOnceGranted) {
    EXPECT_FALSE(Up(Open(6).tempLevelupButton.Get())) << "not on the first title";
    TopUI* top = &EndAndReopen(GameEvent::GameOver);
    ASSERT_TRUE(Up(top->tempLevelupButton.Get()));
    EXPECT_EQ(top->tempLevelupUnitLabel.Get()->GetText(), "+20");
    EXPECT_FALSE(Up(top->tempLevelupButton.Get()->cover.Get()));

    Tap(*top->tempLevelupButton.Get()->button.Get());
    ASSERT_EQ(adverts->shown.size(), 1u);
    EXPECT_EQ(adverts->shown[0]->placement, "temp_levelup");
    CloseAdvert(false);
    runtime.RunFrames(1);
    EXPECT_TRUE(Up(top->tempLevelupButton.Get())) << "closed early: still offered";
    EXPECT_EQ(PlayData::Instance().TempLevelupUnit, 0);

    adverts->ready = false;
    runtime.RunFrames(1);
    EXPECT_TRUE(Up(top->tempLevelupButton.Get()->cover.Get()));
    Tap(*top->tempLevelupButton.Get()->button.Get());
    EXPECT_EQ(adverts->shown.size(), 1u) << "covered: the click is not passed on";
    adverts->ready = true;
    runtime.RunFrames(1);
    EXPECT_FALSE(Up(top->tempLevelupButton.Get()->cover.Get()));

    Tap(*top->tempLevelupButton.Get()->button.Get());
    ASSERT_EQ(adverts->shown.size(), 2u);
    CloseAdvert(true);
    runtime.RunFrames(1);
    EXPECT_EQ(PlayData::Instance().TempLevelupUnit, 20);
    EXPECT_EQ(PlayData::Instance().UnitCount(), 21) << "the start units and the extra ones";
    EXPECT_FALSE(Up(top->tempLevelupButton.Get()));

    // Cleared: the next title makes no offer and the units bought are spent; after a failure, again.
    top = &EndAndReopen(GameEvent::GameClear);
    EXPECT_FALSE(Up(top->tempLevelupButton.Get()));
    EXPECT_EQ(PlayData::Instance().UnitCount(), 1);
    top = &EndAndReopen(GameEvent::GameOver);
    EXPECT_TRUE(Up(top->tempLevelupButton.Get()));
}

// Each way out of the bonus offer shows the normal title, which then starts on the next touch;
// until then touches on the background do nothing.
TEST_F(TopUITest, TheBonusOfferEndsByAdvertByFreePlayOrByDeclining) {
    enum class Exit { Advert, Free, Declined };
    for (Exit exit : {Exit::Advert, Exit::Free, Exit::Declined}) {
        SCOPED_TRACE(static_cast<int>(exit));
        PlayData::Instance().IsBonusLevelRvWatched = false;
        starts = 0;
        adverts->shown.clear();
        TopUI& top = Open(3);
        ASSERT_TRUE(PlayData::Instance().IsBonusLevel);
        ASSERT_TRUE(OnBonusOffer());
        EXPECT_TRUE(Up(top.bonusLevelPlayButton.Get()));
        EXPECT_FALSE(Up(top.bonusLevelFreePlayButton.Get())) << "free play is switched off";
        EXPECT_FALSE(Up(top.bonusLevelNoThanksButton.Get()));
        TapMiddle();
        EXPECT_EQ(starts, 0);

        switch (exit) {
            case Exit::Advert:
                Tap(*top.bonusLevelPlayButton.Get()->button.Get());
                ASSERT_EQ(adverts->shown.size(), 1u);
                EXPECT_EQ(adverts->shown[0]->placement, "bonus_level");
                CloseAdvert(false);
                EXPECT_TRUE(OnBonusOffer()) << "closed early: the offer stays";
                Tap(*top.bonusLevelPlayButton.Get()->button.Get());
                ASSERT_EQ(adverts->shown.size(), 2u);
                CloseAdvert(true);
                break;
            case Exit::Free:
                // Where the free offer applies the designer's button is shown instead of the advert's.
                top.bonusLevelFreePlayButton.Get()->GetGameObject().SetActive(true);
                Tap(*top.bonusLevelFreePlayButton.Get());
                break;
            case Exit::Declined: {
                Engine::Time::SetTimeScale(0);  // real time: the game's slow motion does not stretch it
                runtime.RunFrames(114);         // 1.9 s
                EXPECT_FALSE(Up(top.bonusLevelNoThanksButton.Get()));
                runtime.RunFrames(10);
                Engine::Time::SetTimeScale(1);
                ASSERT_TRUE(Up(top.bonusLevelNoThanksButton.Get()));
                Tap(*top.bonusLevelNoThanksButton.Get());
                break;
            }
        }
        EXPECT_TRUE(OnNormalTitle());
        EXPECT_EQ(PlayData::Instance().IsBonusLevelRvWatched, exit != Exit::Declined);
        EXPECT_EQ(PlayData::Instance().IsBonusLevel, exit != Exit::Declined);
        EXPECT_EQ(adverts->shown.size(), exit == Exit::Advert ? 2u : 0u);
        TapMiddle();
        EXPECT_EQ(starts, 1);
    }
}

// A retry after a failure on a bonus level whose advert was watched starts on the normal title;
// a declined bonus level is offered again on its next load; a completed one spends the advert.
TEST_F(TopUITest, ARetryAfterAWatchedBonusAdvertSkipsTheOfferAndADeclineLastsOneAttempt) {
    TopUI* top = &Open(3);
    Tap(*top->bonusLevelPlayButton.Get()->button.Get());
    CloseAdvert(true);
    ASSERT_TRUE(OnNormalTitle());
    top = &EndAndReopen(GameEvent::GameOver);
    EXPECT_TRUE(PlayData::Instance().IsBonusLevel);
    EXPECT_TRUE(OnNormalTitle()) << "the advert was watched for this level";

    // Cleared: the advert is spent; the same bonus level (saved back for the test) offers again.
    EndAndReopen(GameEvent::GameClear);
    EXPECT_FALSE(PlayData::Instance().IsBonusLevelRvWatched);
    top = &Open(3);
    ASSERT_TRUE(OnBonusOffer());
    runtime.RunFrames(125);
    Tap(*top->bonusLevelNoThanksButton.Get());
    ASSERT_TRUE(OnNormalTitle());
    EXPECT_FALSE(PlayData::Instance().IsBonusLevel);
    top = &EndAndReopen(GameEvent::GameOver);
    EXPECT_TRUE(PlayData::Instance().IsBonusLevel);
    EXPECT_TRUE(OnBonusOffer()) << "declined for one attempt only";
}

}  // namespace
