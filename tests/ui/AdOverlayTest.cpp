// The desktop advert on screen, driven by frames: the overlay comes up with the advert, counts down
// to the reward and says so at the finish; the close button ends it early without the reward; the
// service is ready again a load delay after each advert; another advert service leaves it hidden.
#include <gtest/gtest.h>

#include <optional>

#include "ScreensFixture.h"
#include "services/AdManager.h"
#include "kit/DesktopRewardedAdService.h"
#include "ui/AdOverlay.h"

namespace {

using Vantrel::TovikKit::DesktopRewardedAdService;
using Zumbra::AdManager;
using Zumbra::UI::AdOverlay;

class AdOverlayTest : public ScreensFixture {
protected:
    AdOverlayTest() {
        DesktopRewardedAdService::Settings s;
        s.loadSeconds = 1;
        s.advertSeconds = 3;
        auto service = std::make_unique<DesktopRewardedAdService>(s);
        desktop = service.get();
        Vantrel::TovikKit::RewardedAds::SetService(std::move(service));
        desktop->Start();
        overlay = &AdOverlay::Install();
        runtime.RunFrames(60);  // loaded
    }
    void Show() {
        ASSERT_TRUE(AdManager::IsRewardedAdReady());
        AdManager::ShowRewardedAd(3, "coin_multiplication", [this](bool rewarded) { closed = rewarded; });
        runtime.RunFrames(2);  // displayed in the next frame, seen by the overlay in the one after
    }
    static bool Up(const Engine::Handle<Engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }
    std::string Countdown() const { return overlay->countdownLabel->GetText(); }

    DesktopRewardedAdService* desktop = nullptr;  // owned by RewardedAds
    AdOverlay* overlay = nullptr;
    std::optional<bool> closed;  // what the advert's caller was told
};

TEST_F(AdOverlayTest, ItCountsDownToTheRewardAndSaysSoAtTheFinish) {
    EXPECT_FALSE(overlay->IsShowing());
    Show();
    ASSERT_TRUE(overlay->IsShowing());
    EXPECT_TRUE(Up(overlay->advert));
    EXPECT_EQ(Countdown(), "3");
    runtime.RunFrames(60);
    EXPECT_EQ(Countdown(), "2");
    EXPECT_NEAR(overlay->progressFill->FillAmount(), 1 / 3.0f, 0.02f);
    runtime.RunFrames(60);
    EXPECT_EQ(Countdown(), "1");
    EXPECT_FALSE(closed.has_value());
    runtime.RunFrames(60);
    ASSERT_TRUE(closed.has_value());
    EXPECT_TRUE(*closed) << "watched to the end";
    runtime.RunFrames(1);
    EXPECT_TRUE(Up(overlay->earned));
    EXPECT_FALSE(Up(overlay->noReward));
    EXPECT_FALSE(Up(overlay->advert));
    runtime.RunFrames(60);
    EXPECT_FALSE(overlay->IsShowing()) << "the finish card goes after a moment";
    EXPECT_EQ(desktop->DisplayedCount(), 1);
}

TEST_F(AdOverlayTest, ClosingEarlyGivesNoRewardAndTheServiceIsReadyAgainAfterItsDelay) {
    Show();
    runtime.RunFrames(60);
    Tap(*overlay->closeButton.Get());
    ASSERT_TRUE(closed.has_value());
    EXPECT_FALSE(*closed);
    runtime.RunFrames(1);
    EXPECT_TRUE(Up(overlay->noReward));
    EXPECT_FALSE(Up(overlay->earned));
    EXPECT_FALSE(AdManager::IsRewardedAdReady());
    runtime.RunFrames(50);
    EXPECT_FALSE(AdManager::IsRewardedAdReady()) << "loading the next advert";
    runtime.RunFrames(10);
    EXPECT_TRUE(AdManager::IsRewardedAdReady()) << "a second after the advert closed";
    EXPECT_FALSE(overlay->IsShowing());

    // The next advert counts from the top again.
    closed.reset();
    Show();
    EXPECT_EQ(Countdown(), "3");
    EXPECT_TRUE(Up(overlay->advert));
    runtime.RunFrames(185);
    ASSERT_TRUE(closed.has_value());
    EXPECT_TRUE(*closed);
}

TEST_F(AdOverlayTest, WithAnotherAdvertServiceItStaysHidden) {
    Vantrel::TovikKit::RewardedAds::SetService(std::make_unique<ServicesTest::ManualRewardedAdService>());
    AdManager::ShowRewardedAd(3, "level_skip", nullptr);
    runtime.RunFrames(5);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_EQ(&AdOverlay::Install(), overlay) << "one overlay a run";
}

}  // namespace
