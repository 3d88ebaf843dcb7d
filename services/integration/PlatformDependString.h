// PlatformDependString: a setting with one value per platform, as the settings assets keep them.
// Not localisation. Current() is the Android value: this build runs as the Android game. Plain data.
#pragma once

#include <string>

namespace Vantrel::TovikKitIntegration {

struct PlatformDependString {
    std::string iosValue;
    std::string androidValue;

    const std::string& IOSValue() const { return iosValue; }
    const std::string& AndroidValue() const { return androidValue; }
    const std::string& Current() const { return androidValue; }
};

}  // namespace Vantrel::TovikKitIntegration
