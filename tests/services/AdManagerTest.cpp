// Rewarded adverts as the game sees them: on every path onClose runs once, with true only for a
// reward earned before the advert was hidden, and every displayed advert is counted and reported.
#include <gtest/gtest.h>

#include <optional>

#include "ManualRewardedAdService.h"
#include "ServicesTestSupport.h"
#include "core/SaveData.h"
#include "services/AdManager.h"
#include "kit/RewardedAds.h"

namespace {

using Vantrel::TovikKit::DesktopRewardedAdService;
using Vantrel::TovikKit::Kit;
using Vantrel::TovikKit::KitSettings;
using Vantrel::TovikKit::RewardedAds;
using Viewer = DesktopRewardedAdService::Viewer;
using Zumbra::AdManager;
using Zumbra::SaveData;

// Runs AdManager against two kinds of advert service: the kit's desktop one, whose viewer acts as
// told while frames pass, and a manual double whose callbacks the tests invoke by hand. Tests on
// the desktop service bring the kit up through StartServices and then run frames until the advert
// is over; the others install the double before asking for an advert and need no frames. What
// AdManager did is read from three places: the values passed to onClose, the displayed count in
// SaveData, and the firebase lines of the analytics log.
class AdManagerTest : public ServicesTest::ServicesFixture {
protected:
    // A run whose kit and analytics are up at once and whose viewer does `viewer`.
    void StartServices(Viewer viewer) {
        Vantrel::TovikKitIntegration::SdkInitializer::Initialize();
        KitSettings settings;
        settings.startupSeconds = 0;
        settings.consentAnswer = true;
        settings.ads.loadSeconds = 0.5;
        settings.ads.advertSeconds = 3;
        settings.ads.viewer = viewer;
        settings.ads.closeAfterSeconds = 1;
        Kit::Initialize(settings);
        // 40 frames of 1/60 s are 0.67 s, past the 0.5 s the advert takes to load.
        rt().RunFrames(40);  // loaded; the analytics services are up
    }
    ServicesTest::ManualRewardedAdService& InstallManualService() {
        auto service = std::make_unique<ServicesTest::ManualRewardedAdService>();
        // Taken before the move, which leaves `service` null; it refers to the object handed to
        // RewardedAds and must not be used after that object is gone.
        auto& ref = *service;
        RewardedAds::SetService(std::move(service));
        return ref;
    }
};

TEST_F(AdManagerTest, EveryPathClosesOnceAndCountsOnlyDisplayedAdverts) {
    struct Case {
        Viewer viewer;
        bool rewarded;
        int displayed;
    };
    const Case cases[] = {
        {Viewer::NeverReady, false, 0},
        {Viewer::FailToDisplay, false, 0},
        {Viewer::WatchToEnd, true, 1},
        {Viewer::CloseEarly, false, 1},
    };
    for (const Case& c : cases) {
        for (bool withOnClose : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "viewer " << static_cast<int>(c.viewer) << ", onClose " << withOnClose);
            NextRun();
            StartServices(c.viewer);
            // The files outlive NextRun, so earlier passes have left lines in the log; the checks
            // below compare with these starting figures, not with zero.
            const int countBefore = SaveData::RewardedAdDisplayedCount();
            const std::size_t linesBefore = AnalyticsLines("firebase").size();

            std::vector<bool> closes;
            AdManager::OnClose onClose;
            if (withOnClose) onClose = [&](bool rewarded) { closes.push_back(rewarded); };
            EXPECT_EQ(AdManager::IsRewardedAdReady(), c.viewer != Viewer::NeverReady);
            AdManager::ShowRewardedAd(4, "level_skip", onClose);
            // The other three viewers answer from later frames, even FailToDisplay, so an onClose
            // already here would mean the call did not wait for the advert.
            EXPECT_EQ(closes.size(), withOnClose && c.viewer == Viewer::NeverReady ? 1u : 0u)
                << "before ShowRewardedAd returns only when none is ready";
            // 240 frames are 4 s: longer than the 3 s advert and the 1 s early close, with time
            // left for an unwanted second onClose to show.
            rt().RunFrames(60 * 4);

            // Braces make a list of one element holding the result, not a list of that length, so
            // a missing call and a repeated one both fail.
            EXPECT_EQ(closes, withOnClose ? std::vector<bool>{c.rewarded} : std::vector<bool>{});
            EXPECT_EQ(SaveData::RewardedAdDisplayedCount(), countBefore + c.displayed);
            const auto firebase = AnalyticsLines("firebase");
            // Must stop here on a mismatch: back() below needs at least one line.
            ASSERT_EQ(firebase.size(), linesBefore + c.displayed);
            if (c.displayed) {
                // The number is the new total: with 2 counted before, the event is rv_watched_3.
                EXPECT_EQ(firebase.back()["event"], "rv_watched_" + std::to_string(countBefore + 1));
            }
        }
    }
}

TEST_F(AdManagerTest, BeforeTheKitHasStartedNoneIsReady) {
    std::vector<bool> closes;
    AdManager::ShowRewardedAd_TempLevelup([&](bool r) { closes.push_back(r); });
    EXPECT_EQ(closes, std::vector<bool>{false});
    StartServices(Viewer::CloseEarly);  // the kit's settings still reach the service asked early
    AdManager::ShowRewardedAd_TempLevelup([&](bool r) { closes.push_back(r); });
    rt().RunFrames(61);  // closed after 1 s of its 3
    EXPECT_EQ(closes, (std::vector<bool>{false, false}));
    EXPECT_EQ(SaveData::RewardedAdDisplayedCount(), 1);
}

TEST_F(AdManagerTest, TheSavedCountGoesOnFromWhereItWas) {
    SaveData::SetRewardedAdDisplayedCount(4);
    StartServices(Viewer::WatchToEnd);
    bool rewarded = false;
    AdManager::ShowRewardedAd_CoinMultiplication([&](bool r) { rewarded = r; });
    rt().RunFrames(60 * 4);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(SaveData::RewardedAdDisplayedCount(), 5);
    EXPECT_EQ(AnalyticsLines("firebase").back()["event"], "rv_watched_5");
}

TEST_F(AdManagerTest, ARewardAfterTheAdvertWasHiddenIsLostAndEachAdvertHasItsOwnRecord) {
    auto& service = InstallManualService();
    std::vector<std::pair<int, bool>> closes;
    AdManager::ShowRewardedAd(1, "skin_unlock", [&](bool r) { closes.emplace_back(1, r); });
    AdManager::ShowRewardedAd(1, "earn_levelup", [&](bool r) { closes.emplace_back(2, r); });
    ASSERT_EQ(service.shown.size(), 2u) << "a second advert is not refused while one runs";
    auto& first = *service.shown[0];
    auto& second = *service.shown[1];

    // The calls are interleaved so that state shared by the two adverts would show: the second's
    // reward arrives before the first is hidden, yet the first must close with false.
    second.onDisplayed.Invoke("unit");
    second.onRewardReceived.Invoke("unit", "coins", 1);
    first.onDisplayed.Invoke("unit");
    first.onHidden.Invoke("unit");
    first.onRewardReceived.Invoke("unit", "coins", 1);  // too late
    second.onHidden.Invoke("unit");
    EXPECT_EQ(closes, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
    EXPECT_EQ(SaveData::RewardedAdDisplayedCount(), 2);
}

TEST_F(AdManagerTest, ShortcutsShowTheirPlacementForThePlayingLevel) {
    auto& service = InstallManualService();
    Zumbra::PlayData::Instance().PlayingLevel = 17;
    struct Case {
        void (*show)(AdManager::OnClose);
        const char* placement;
    };
    const Case cases[] = {
        {&AdManager::ShowRewardedAd_CoinMultiplication, "coin_multiplication"},
        {&AdManager::ShowRewardedAd_StartUnitLevelUp, "start_unit_levelup"},
        {&AdManager::ShowRewardedAd_EarnLevelUp, "earn_levelup"},
        {&AdManager::ShowRewardedAd_BonusLevel, "bonus_level"},
        {&AdManager::ShowRewardedAd_LevelSkip, "level_skip"},
        {&AdManager::ShowRewardedAd_SkinUnlock, "skin_unlock"},
        {&AdManager::ShowRewardedAd_BonusFromSkinSelect, "bonus_from_skin_select"},
        {&AdManager::ShowRewardedAd_TempLevelup, "temp_levelup"},
    };
    for (const Case& c : cases)
        c.show(nullptr);
    ASSERT_EQ(service.shown.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(service.shown[i]->placement, cases[i].placement);
        EXPECT_EQ(service.shown[i]->level, 17);
        EXPECT_EQ(service.shown[i]->onClicked.Count(), 0u) << "no click callback";
        EXPECT_EQ(service.shown[i]->onHidden.Count(), 1u);
    }
    // Nothing is expected afterwards: the test passes if the callback returns without calling the
    // empty onClose.
    service.shown[0]->onFailedToDisplay.Invoke("unit", 3);  // a null onClose on the failure path
}

}  // namespace
