// DesktopRewardedAdService: the advertising service on the desktop. It becomes ready a load delay
// after it starts, plays an advert of a set length when shown, reports displayed, reward, hidden
// and failed, and loads the next advert after each one. What the viewer does is set by the run
// (watch to the end, close early, fail to display, never ready); the window's overlay reads the
// advert's state and may close it early. Not drawn here. Owned by RewardedAds; main thread only.
//
// Timing, all in real time (Engine's unscaled clock), checked once a frame in the timer phase:
//   Start: loading; ready `loadSeconds` later.
//   Show while ready: displayed on the next frame; then after `advertSeconds` the reward and
//   hidden, in that order (closed early: hidden only); then loading again.
//   Show while not ready, or with the viewer failing: failed to display on the next frame.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Subscription.h"
#include "kit/IRewardedAdService.h"

namespace Vantrel::TovikKit {

class DesktopRewardedAdService final : public IRewardedAdService {
public:
    enum class Viewer {
        WatchToEnd,     // the advert plays to its end and the reward is granted
        CloseEarly,     // closed `closeAfterSeconds` into the advert (no reward if that is before its end)
        FailToDisplay,  // ready, but every show fails
        NeverReady,     // no advert ever loads
    };
    enum class State {
        Stopped,  // the kit has not initialised
        Loading,  // not ready
        Ready,
        Starting,  // shown; displayed on the next frame
        Playing,   // displayed; the overlay is up
    };
    struct Settings {
        double loadSeconds = 1.0;    // seconds of real time until an advert is ready
        double advertSeconds = 5.0;  // seconds of real time one advert plays
        Viewer viewer = Viewer::WatchToEnd;
        double closeAfterSeconds = 2.0;  // CloseEarly only
        std::string adUnitId = "desktop-rewarded";
        std::string rewardLabel = "reward";
        int rewardAmount = 1;
    };
    static constexpr int ErrorNotReady = 1;       // shown while nothing was ready
    static constexpr int ErrorDisplayFailed = 2;  // the viewer's failure

    DesktopRewardedAdService();
    explicit DesktopRewardedAdService(Settings settings);
    ~DesktopRewardedAdService() override;

    void Start() override;
    bool IsReady() const override { return _state == State::Ready; }
    void Show(std::shared_ptr<RewardedAdRequest> request) override;

    // What the overlay shows, and the player's close button: hidden without reward while playing
    // before the end; nothing otherwise.
    State GetState() const { return _state; }
    const RewardedAdRequest* CurrentRequest() const { return _current.get(); }
    double AdvertSeconds() const { return _playingLength; }
    double RemainingSeconds() const;  // of the advert playing; 0 when none is
    void CloseEarly();

    // Changes apply from the next load or show.
    Settings& GetSettings() { return _settings; }
    void SetViewer(Viewer viewer, double closeAfterSeconds = 2.0) {
        _settings.viewer = viewer;
        _settings.closeAfterSeconds = closeAfterSeconds;
    }
    int DisplayedCount() const { return _displayedCount; }

private:
    struct PendingFailure {
        std::int64_t frame;  // the frame of the show call
        std::shared_ptr<RewardedAdRequest> request;
        int errorCode;
    };
    static constexpr double Never = std::numeric_limits<double>::infinity();

    void Poll();
    void BeginLoading();
    void Finish(bool rewarded);
    void EnsurePolling();

    Settings _settings;
    State _state = State::Stopped;
    std::shared_ptr<RewardedAdRequest> _current;
    double _readyAt = 0;
    std::int64_t _showFrame = 0;
    double _endAt = 0;
    double _closeAt = Never;
    double _playingLength = 0;
    int _displayedCount = 0;
    std::vector<PendingFailure> _failures;
    Engine::Rx::Subscription _poll;
};

}  // namespace Vantrel::TovikKit
