// KitSettings: how the program sets up the service kit on the desktop: the start-up delay, where
// the remote variables come from, the consent answer of headless runs, and the advert service.
// Not designer content: the runner fills it from the command line; tests set what they need.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/DesktopRewardedAdService.h"

namespace Vantrel::TovikKit {

struct KitSettings {
    // Seconds of real time from Kit::Initialize until the kit reports initialised; 0 reports it
    // inside Initialize.
    double startupSeconds = 0.5;
    // Empty: remote_config.json in the data directory.
    std::optional<std::filesystem::path> remoteConfigPath;
    // Empty: consent.json in the data directory.
    std::optional<std::filesystem::path> consentPath;
    // When the consent dialog is open at first start, it is answered with this as the kit
    // initialises (headless runs, tests); empty leaves it open for the window.
    std::optional<bool> consentAnswer;
    bool gdprApplies = true;
    std::vector<std::string> privacyLinks{
        "https://policies.google.com/privacy",
        "https://www.applovin.com/privacy/",
        "https://unity.com/legal/privacy-policy",
    };
    DesktopRewardedAdService::Settings ads;
};

}  // namespace Vantrel::TovikKit
