// The level's screens as the main scene builds them, driven by taps where they are drawn: the
// game-over screen's delays, skip and retry; the in-game screen's level, progress and boss notices;
// the area strip's points and icons for a few levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "ui/AreaProgressUI.h"
#include "ui/GameOverUI.h"
#include "ui/InGameUI.h"
#include "ui/MainScreens.h"

namespace {

using Zumbra::GameEvent;
using Zumbra::GameEventManager;
using Zumbra::PlayData;
using namespace Zumbra::UI;

class MainScreensTest : public ScreensFixture {
protected:
    MainScreensTest() {
        runtime.Scenes().RegisterScene("Main", [this](Engine::Scene&) {
            manager = &BuildMainScreens();
            // The result screens here are shown by the test, and their end reloads nothing, so that
            // the test can look at them afterwards (the manager's part is in UiManagerTest).
            gameOver = manager->gameOver;
            manager->gameOver = nullptr;
        });
    }
    // Opens the screens on a level; the title (and its strip) is up after the first frame.
    void Open(int level) {
        PlayData::Instance().PlayingLevel = level;
        runtime.Scenes().LoadScene("Main");
        runtime.RunFrames(2);
    }
    template <class T>
    T& Screen(const Engine::Handle<UiBase>& field) {
        return *dynamic_cast<T*>(field.Get());
    }
    // Counts the screen's announcements that it is done.
    int HidesOf(UiBase& screen) {
        auto count = std::make_shared<int>(0);
        screen.OnHideAsObservable().Subscribe([count] { ++*count; }).AddTo(bag);
        hideCounts.push_back(count);
        return static_cast<int>(hideCounts.size()) - 1;
    }
    int Hides(int which) const { return *hideCounts[which]; }
    static bool Up(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }
    static bool Up(const Engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

    UiManager* manager = nullptr;
    Engine::Handle<UiBase> gameOver;
    Engine::Rx::CompositeDisposable bag;
    std::vector<std::shared_ptr<int>> hideCounts;
};

// Game over: Retry only after the delay (real time: the game's time scale does not stretch it), and
// then a haptic and, 0.1 s later, the announcement; the screen stays up for the scene change.
TEST_F(MainScreensTest, RetryShowsAfterTheDelayOfRealTimeAndEndsTheScreen) {
    Open(4);
    auto& over = Screen<GameOverUI>(gameOver);
    const int hides = HidesOf(over);
    Engine::Time::SetTimeScale(0);  // the finale's slow motion, at its extreme
    over.Show();
    Engine::Button& retry = *over.retryButton.Get();
    runtime.RunFrames(114);  // 1.9 s
    EXPECT_FALSE(Up(&retry));
    Tap(retry);  // where it will be: nothing there yet but the dimmed backdrop
    EXPECT_EQ(Hides(hides), 0);
    runtime.RunFrames(10);  // past 2 s
    ASSERT_TRUE(Up(&retry));
    Engine::Time::SetTimeScale(1);

    const std::size_t vibrations = Vibrations();
    Tap(retry);
    EXPECT_EQ(Vibrations(), vibrations + 1);
    EXPECT_EQ(Hides(hides), 0) << "0.1 s after the click";
    runtime.RunFrames(6);
    EXPECT_EQ(Hides(hides), 1);
    EXPECT_TRUE(Up(&over)) << "announced only; the scene change removes it";
    EXPECT_TRUE(adverts->shown.empty());
}

TEST_F(MainScreensTest, SkipAsksForTheLevelSkipAdvertAndOnlyARewardSkipsTheLevel) {
    Open(4);
    auto& over = Screen<GameOverUI>(gameOver);
    const int hides = HidesOf(over);
    int skips = 0;
    GameEventManager::OnReceivedAsObservable(GameEvent::Skip).Subscribe([&] { ++skips; }).AddTo(bag);
    over.Show();
    runtime.RunFrames(1);
    Engine::Button& skip = *over.skipButton.Get();

    Tap(skip);
    ASSERT_EQ(adverts->shown.size(), 1u);
    EXPECT_EQ(adverts->shown[0]->placement, "level_skip");
    EXPECT_EQ(adverts->shown[0]->level, 4);
    CloseAdvert(false);  // closed early
    runtime.RunFrames(30);
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(Hides(hides), 0);
    EXPECT_TRUE(Up(&skip)) << "unchanged";

    runtime.RunFrames(30);  // past the haptic's half-second throttle
    const std::size_t vibrations = Vibrations();
    Tap(skip);
    ASSERT_EQ(adverts->shown.size(), 2u) << "a second tap asks for a new advert";
    CloseAdvert(true);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(Vibrations(), vibrations + 1);
    EXPECT_EQ(Hides(hides), 0);
    runtime.RunFrames(6);
    EXPECT_EQ(Hides(hides), 1);
    EXPECT_TRUE(Up(&over));

    // No advert ready: the tap closes at once without reward.
    adverts->ready = false;
    Open(4);
    auto& again = Screen<GameOverUI>(gameOver);
    again.Show();
    runtime.RunFrames(1);
    Tap(*again.skipButton.Get());
    runtime.RunFrames(10);
    EXPECT_EQ(skips, 1);
}

TEST_F(MainScreensTest, TheInGameScreenShowsTheLevelTheProgressAndTheBossNotices) {
    Open(12);
    GameEventManager::Notify(GameEvent::Start);
    runtime.RunFrames(1);
    auto& inGame = Screen<InGameUI>(manager->inGame);
    ASSERT_TRUE(Up(&inGame));
    EXPECT_EQ(inGame.levelLabel.Get()->GetText(), "12");
    EXPECT_FALSE(Up(inGame.bossNoticeL.Get()));
    EXPECT_FALSE(Up(inGame.bossNoticeR.Get()));

    PlayData::Instance().SetProgress(0.4f);
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(inGame.progressSlider.Get()->Value(), 0.4f);

    GameEventManager::Notify(GameEvent::BossRightAttack);
    EXPECT_TRUE(Up(inGame.bossNoticeR.Get()));
    EXPECT_FALSE(Up(inGame.bossNoticeL.Get()));
    runtime.RunFrames(60);  // the notice plays for 1.6 s
    EXPECT_TRUE(Up(inGame.bossNoticeR.Get()));
    runtime.RunFrames(45);
    EXPECT_FALSE(Up(inGame.bossNoticeR.Get())) << "hidden once its animation has played";

    GameEventManager::Notify(GameEvent::Goal);
    EXPECT_FALSE(Up(inGame.progressSlider.Get()));
}

// The strip of five levels an area (bonus in the middle, boss at the end): passed points are
// cleared, the level played is in progress even on a bonus or boss level, later ones show their kind.
TEST_F(MainScreensTest, TheAreaStripMarksEachLevelOfTheArea) {
    using T = AreaProgressPointUI::Type;
    struct Case {
        int level;
        std::vector<T> points;
        const char* icon;
        const char* nextIcon;
    };
    const Case cases[] = {
        {1, {T::InProgress, T::Normal, T::Bonus, T::Normal, T::Boss}, "AreaIcons/001", "AreaIcons/002"},
        {3, {T::Cleared, T::Cleared, T::InProgress, T::Normal, T::Boss}, "AreaIcons/001", "AreaIcons/002"},
        {5,
         {T::Cleared, T::Cleared, T::Cleared, T::Cleared, T::InProgress},
         "AreaIcons/001",
         "AreaIcons/002"},
        {7, {T::Cleared, T::InProgress, T::Bonus, T::Normal, T::Boss}, "AreaIcons/002", "AreaIcons/003"},
        // The last background's area: the next one is the first background again.
        {14, {T::Cleared, T::Cleared, T::Cleared, T::InProgress, T::Boss}, "AreaIcons/003", "AreaIcons/001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open(c.level);
        AreaProgressUI* strip = nullptr;
        for (Engine::Component* comp : runtime.Scenes().Components())
            if (auto* s = dynamic_cast<AreaProgressUI*>(comp); s && !comp->IsDestroyed()) strip = s;
        ASSERT_NE(strip, nullptr);
        std::vector<T> shown;
        for (const auto& point : strip->Points()) {
            shown.push_back(point.Get()->Shown());
            EXPECT_TRUE(Up(point.Get()));
        }
        EXPECT_EQ(shown, c.points);
        EXPECT_FALSE(Up(strip->pointPrefab.Get())) << "the template is hidden";
        EXPECT_EQ(strip->currentAreaIcon.Get()->Sprite(), c.icon);
        EXPECT_EQ(strip->nextAreaIcon.Get()->Sprite(), c.nextIcon);
    }
}

TEST_F(MainScreensTest, APointShowsExactlyTheLookOfItsType) {
    using T = AreaProgressPointUI::Type;
    Open(1);
    AreaProgressUI* strip = nullptr;
    for (Engine::Component* comp : runtime.Scenes().Components())
        if (auto* s = dynamic_cast<AreaProgressUI*>(comp)) strip = s;
    ASSERT_NE(strip, nullptr);
    AreaProgressPointUI& point = *strip->Points().front().Get();
    for (T type : {T::Cleared, T::Bonus, T::InProgress, T::Boss, T::Normal}) {
        point.Set(type);
        const int shown =
            Up(point.clear.Get()) + Up(point.bonus.Get()) + Up(point.inProgress.Get()) + Up(point.boss.Get());
        EXPECT_EQ(shown, type == T::Normal ? 0 : 1);
        EXPECT_EQ(point.Shown(), type);
    }
}

}  // namespace
