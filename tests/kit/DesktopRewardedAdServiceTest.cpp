// The desktop advertising service: load delay, advert length and the viewer's choices, all on
// real time, with callbacks only from the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/ServicesTestSupport.h"
#include "kit/DesktopRewardedAdService.h"

namespace {

using Vantrel::TovikKit::DesktopRewardedAdService;
using Vantrel::TovikKit::RewardedAdRequest;
using State = DesktopRewardedAdService::State;
using Viewer = DesktopRewardedAdService::Viewer;

// Turns the service's callbacks into stamped strings, so one vector comparison checks which
// callbacks came, in what order and on which frame.
class DesktopRewardedAdServiceTest : public ServicesTest::ServicesFixture {
protected:
    // A request that writes each callback into `events` with the real time it came at.
    std::shared_ptr<RewardedAdRequest> Recorded() {
        auto r = std::make_shared<RewardedAdRequest>();
        r->placement = "test";
        // Reads origin when the callback fires, not when the request is built. The 0.5 rounds to
        // the nearest frame: 181/60 s may come back as 180.9999, which the cast alone would cut to
        // 180.
        auto at = [this] {
            return " @" + std::to_string(static_cast<int>((Engine::Time::Realtime() - origin) * 60 + 0.5));
        };
        r->onDisplayed += [this, at](const std::string&) { events.push_back("displayed" + at()); };
        r->onRewardReceived +=
            [this, at](const std::string&, const std::string&, int) { events.push_back("reward" + at()); };
        r->onHidden += [this, at](const std::string&) { events.push_back("hidden" + at()); };
        r->onFailedToDisplay += [this, at](const std::string&, int code) {
            events.push_back("failed " + std::to_string(code) + at());
        };
        return r;
    }
    // At 60 frames a second this is 60 frames of loading, 120 of advert and, for a viewer who
    // closes early, 30 before closing.
    static DesktopRewardedAdService::Settings Timing(Viewer viewer) {
        DesktopRewardedAdService::Settings s;
        s.loadSeconds = 1;
        s.advertSeconds = 2;
        s.viewer = viewer;
        s.closeAfterSeconds = 0.5;
        return s;
    }
    std::vector<std::string> events;  // "<what> @<frame of real time since origin>"
    double origin = 0;                // seconds of real time
};

TEST_F(DesktopRewardedAdServiceTest, LoadsPlaysAndLoadsAgainOnRealTime) {
    Engine::Time::SetTimeScale(0);  // the finale's slow motion must not hold adverts up
    DesktopRewardedAdService ads(Timing(Viewer::WatchToEnd));
    EXPECT_EQ(ads.GetState(), State::Stopped);
    ads.Start();
    // One frame short of the 1 s load, so together with the next frame this pins readiness to
    // frame 60.
    rt().RunFrames(59);
    EXPECT_FALSE(ads.IsReady());
    rt().RunFrames(1);
    ASSERT_TRUE(ads.IsReady());  // frame 60: 1 s

    ads.Show(Recorded());
    // Show uses up the loaded advert at once, but its callbacks wait for the next frame.
    EXPECT_TRUE(events.empty()) << "no callback inside Show";
    EXPECT_FALSE(ads.IsReady());
    // The frame that displays the advert takes nothing off its length: it starts at 61 with the
    // full 2 s and so ends at 61 + 120 = 181.
    rt().RunFrames(1);
    EXPECT_EQ(ads.GetState(), State::Playing);
    EXPECT_EQ(ads.CurrentRequest()->placement, "test");
    EXPECT_NEAR(ads.RemainingSeconds(), 2, 1e-6);
    rt().RunFrames(60);
    EXPECT_NEAR(ads.RemainingSeconds(), 1, 1e-6);
    rt().RunFrames(60);
    // The reward comes before the hiding, though both fall on the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed @61", "reward @181", "hidden @181"}));
    EXPECT_EQ(ads.GetState(), State::Loading);
    rt().RunFrames(60);
    EXPECT_TRUE(ads.IsReady()) << "the next advert is loaded after the delay";
    EXPECT_EQ(ads.DisplayedCount(), 1);
}

TEST_F(DesktopRewardedAdServiceTest, TheViewerDecidesHowEachAdvertEnds) {
    struct Case {
        Viewer viewer;
        double closeAfter;
        std::vector<std::string> events;
    };
    // Closing after 0.5 s gives 61 + 30 = 91 and no reward; a 5 s wait outlasts the 2 s advert, so
    // the reward is earned.
    const Case cases[] = {
        {Viewer::WatchToEnd, 0, {"displayed @61", "reward @181", "hidden @181"}},
        {Viewer::CloseEarly, 0.5, {"displayed @61", "hidden @91"}},
        {Viewer::CloseEarly, 5, {"displayed @61", "reward @181", "hidden @181"}},  // stayed to the end
        {Viewer::FailToDisplay, 0, {"failed 2 @61"}},
        {Viewer::NeverReady, 0, {"failed 1 @61"}},  // shown anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.viewer));
        // Real time runs on from case to case, so each one counts its frames from a new origin.
        origin = Engine::Time::Realtime();
        events.clear();
        auto settings = Timing(c.viewer);
        settings.closeAfterSeconds = c.closeAfter;
        DesktopRewardedAdService ads(settings);
        ads.Start();
        rt().RunFrames(60);
        // A viewer that fails to display still reports ready; that failure appears only once the
        // advert is shown.
        EXPECT_EQ(ads.IsReady(), c.viewer != Viewer::NeverReady);
        ads.Show(Recorded());
        rt().RunFrames(180);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(DesktopRewardedAdServiceTest, ThePlayerMayCloseEarlyAndAStrayShowFailsAlone) {
    DesktopRewardedAdService ads(Timing(Viewer::WatchToEnd));
    ads.Start();
    rt().RunFrames(60);
    ads.Show(Recorded());
    ads.CloseEarly();  // not displayed yet: nothing to close
    rt().RunFrames(30);
    // Both requests write to the same list, so the refusal with code 1 must appear there without
    // ending the advert that is playing.
    ads.Show(Recorded());  // while one plays
    rt().RunFrames(1);
    // No frame runs between this call and the check, so the hidden callback arrives within
    // CloseEarly itself. No reward comes, as 1.5 s were still left.
    ads.CloseEarly();
    EXPECT_EQ(events, (std::vector<std::string>{"displayed @61", "failed 1 @91", "hidden @91"}));
    EXPECT_EQ(ads.GetState(), State::Loading);
    EXPECT_EQ(ads.RemainingSeconds(), 0);
}

}  // namespace
