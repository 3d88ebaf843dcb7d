// DesktopRewardedAdService: the advert's states, advanced once a frame.
#include "kit/DesktopRewardedAdService.h"

#include <algorithm>

#include "engine/rx/FrameScheduler.h"
#include "kit/Logger.h"

namespace Vantrel::TovikKit {

namespace {
// Sums of 1/60 s drift; a moment this close ahead counts as reached.
constexpr double Tolerance = 1e-6;
}  // namespace

DesktopRewardedAdService::DesktopRewardedAdService() : DesktopRewardedAdService(Settings{}) {}

DesktopRewardedAdService::DesktopRewardedAdService(Settings settings) : _settings(std::move(settings)) {}

DesktopRewardedAdService::~DesktopRewardedAdService() = default;

void DesktopRewardedAdService::Start() {
    if (_state != State::Stopped) return;
    BeginLoading();
    EnsurePolling();
}

void DesktopRewardedAdService::EnsurePolling() {
    if (_poll.IsDisposed()) _poll = Engine::Rx::CurrentFrameScheduler().AddFrameAction([this] { Poll(); });
}

void DesktopRewardedAdService::BeginLoading() {
    _state = State::Loading;
    _readyAt = Engine::Rx::CurrentFrameScheduler().Now() + std::max(0.0, _settings.loadSeconds);
}

void DesktopRewardedAdService::Show(std::shared_ptr<RewardedAdRequest> request) {
    if (!request) return;
    EnsurePolling();  // a failure is reported even before the kit has started the service
    const std::int64_t frame = Engine::Rx::CurrentFrameScheduler().Frame();
    if (_state != State::Ready) {
        Logger::Log(LogLevel::Warn, "Rewarded ad '{}' shown while none was ready", request->placement);
        _failures.push_back({frame, std::move(request), ErrorNotReady});
        return;
    }
    if (_settings.viewer == Viewer::FailToDisplay) {
        BeginLoading();  // the advert is spent all the same
        _failures.push_back({frame, std::move(request), ErrorDisplayFailed});
        return;
    }
    _state = State::Starting;
    _showFrame = frame;
    _current = std::move(request);
}

double DesktopRewardedAdService::RemainingSeconds() const {
    if (_state != State::Playing) return 0;
    return std::max(0.0, std::min(_endAt, _closeAt) - Engine::Rx::CurrentFrameScheduler().Now());
}

void DesktopRewardedAdService::CloseEarly() {
    if (_state != State::Playing) return;
    Finish(Engine::Rx::CurrentFrameScheduler().Now() + Tolerance >= _endAt);
}

void DesktopRewardedAdService::Finish(bool rewarded) {
    std::shared_ptr<RewardedAdRequest> request = std::move(_current);
    _current.reset();
    BeginLoading();
    // The callbacks may show the next advert; the service is already loading it.
    if (rewarded)
        request->onRewardReceived.Invoke(_settings.adUnitId, _settings.rewardLabel, _settings.rewardAmount);
    request->onHidden.Invoke(_settings.adUnitId);
}

void DesktopRewardedAdService::Poll() {
    const Engine::Rx::FrameScheduler& scheduler = Engine::Rx::CurrentFrameScheduler();
    const double now = scheduler.Now();
    const std::int64_t frame = scheduler.Frame();

    if (_state == State::Loading && _settings.viewer != Viewer::NeverReady && now + Tolerance >= _readyAt)
        _state = State::Ready;

    if (_state == State::Starting && frame > _showFrame) {
        _state = State::Playing;
        _playingLength = std::max(0.0, _settings.advertSeconds);
        _endAt = now + _playingLength;
        _closeAt =
            _settings.viewer == Viewer::CloseEarly ? now + std::max(0.0, _settings.closeAfterSeconds) : Never;
        ++_displayedCount;
        std::shared_ptr<RewardedAdRequest> request = _current;  // kept alive through its callbacks
        request->onDisplayed.Invoke(_settings.adUnitId);
    } else if (_state == State::Playing) {
        // Checked from the frame after the display, so even a zero-length advert is seen on screen.
        if (_closeAt < _endAt && now + Tolerance >= _closeAt)
            Finish(false);
        else if (now + Tolerance >= _endAt)
            Finish(true);
    }

    if (!_failures.empty()) {
        std::vector<PendingFailure> due, later;
        for (PendingFailure& f : _failures)
            (f.frame < frame ? due : later).push_back(std::move(f));
        _failures = std::move(later);
        for (PendingFailure& f : due)
            f.request->onFailedToDisplay.Invoke(_settings.adUnitId, f.errorCode);
    }
}

}  // namespace Vantrel::TovikKit
