// SocialSdk: initialisation and app activations.
#include "services/desktop/SocialSdk.h"

#include <spdlog/spdlog.h>

#include "services/desktop/AnalyticsLog.h"

namespace Desktop {

namespace {
// Init posts a deferred call that sets the initialized flag, and ActivateApp is recorded only once
// that flag is set.
constexpr const char* Service = "facebook";
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    S().init.Post([onInitComplete = std::move(onInitComplete)] {
        // A repeated Init writes no second line.
        if (!S().initFails && !S().initialized) {
            S().initialized = true;
            AnalyticsLog::Append(Service, "init");
        }
        // Runs even when initFails is set, so being called does not prove success.
        if (onInitComplete) onInitComplete();
    });
}

void SocialSdk::ActivateApp() {
    if (!S().initialized) {
        spdlog::warn("Facebook: app activation before initialisation; dropped");
        return;
    }
    AnalyticsLog::Append(Service, "activate_app");
}

}  // namespace Desktop
