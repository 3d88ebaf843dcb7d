// GameAnalyticsATTListener: hears the outcome of the tracking-authorisation request that the
// game-analytics start-up makes on iOS; every outcome goes on with the start-up. Not used on
// Android, where the start-up does not ask. Owned by GameAnalytics; main thread only.
#pragma once

#include <functional>

namespace Vantrel::TovikKitIntegration {

class GameAnalyticsATTListener {
public:
    void WhenInitialized(std::function<void()> callback) { _onInitialized = std::move(callback); }

    void GameAnalyticsATTListenerNotDetermined() { Continue(); }
    void GameAnalyticsATTListenerRestricted() { Continue(); }
    void GameAnalyticsATTListenerDenied() { Continue(); }
    void GameAnalyticsATTListenerAuthorized() { Continue(); }

private:
    void Continue() {
        if (_onInitialized) _onInitialized();
    }

    std::function<void()> _onInitialized;
};

}  // namespace Vantrel::TovikKitIntegration
