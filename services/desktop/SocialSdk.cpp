// SocialSdk: initialisation and app activations.
#include "services/desktop/SocialSdk.h"

#include <spdlog/spdlog.h>

#include "services/desktop/AnalyticsLog.h"

namespace Desktop {

namespace {
constexpr const char* Service = "facebook";
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    _init.Post([onInitComplete = std::move(onInitComplete)] {
        if (!_initFails && !_initialized) {
            _initialized = true;
            AnalyticsLog::Append(Service, "init");
        }
        if (onInitComplete) onInitComplete();
    });
}

void SocialSdk::ActivateApp() {
    if (!_initialized) {
        spdlog::warn("Facebook: app activation before initialisation; dropped");
        return;
    }
    AnalyticsLog::Append(Service, "activate_app");
}

void SocialSdk::ResetForTests() {
    _init.Cancel();
    _initialized = false;
    _initFails = false;
}

}  // namespace Desktop
