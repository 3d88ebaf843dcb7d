// AdjustSettings: the attribution service's deployment configuration, from content
// ("Vantrel.AdjustSettings"), loaded on first use and kept for the run: the app token per platform
// and the event tokens by the game's key ("level_complete"). Both are issued by the service and
// differ per deployment, so they live in content, never in code. A missing or bad field is logged
// with its name and keeps the default (no token: the service refuses what needs one).
#pragma once

#include <map>
#include <string>

#include "services/integration/PlatformDependString.h"

namespace Vantrel::TovikKitIntegration {

class AdjustSettings {
public:
    static constexpr const char* ResourcePath = "Vantrel.AdjustSettings";

    AdjustSettings() = default;
    AdjustSettings(PlatformDependString appToken, std::map<std::string, std::string> eventTokens)
        : _appToken(std::move(appToken)), _eventTokens(std::move(eventTokens)) {}

    static const AdjustSettings& Instance();
    // Reads a JSON text into `out`; returns the number of problems logged under `assetName`.
    static int Parse(const std::string& assetName, const std::string& text, AdjustSettings& out);
    static void Set(const AdjustSettings& settings);

    const PlatformDependString& AppToken() const { return _appToken; }
    // Six lower-case letters and digits each; keys as the game names its events.
    const std::map<std::string, std::string>& EventTokens() const { return _eventTokens; }

private:
    PlatformDependString _appToken;
    std::map<std::string, std::string> _eventTokens;
};

}  // namespace Vantrel::TovikKitIntegration
