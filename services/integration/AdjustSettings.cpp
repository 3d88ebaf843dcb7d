// AdjustSettings: loading the tokens, with each token's form checked.
#include "services/integration/AdjustSettings.h"

#include <optional>

#include "core/ContentReader.h"
#include "engine/Globals.h"
#include "engine/assets/Resources.h"
#include "services/desktop/AttributionSdk.h"

namespace Vantrel::TovikKitIntegration {

namespace {
// The run's settings, once loaded or set: the Runtime's.
struct LoadedSettings {
    std::optional<AdjustSettings> settings;
};
std::optional<AdjustSettings>& Loaded() {
    return Engine::Globals::Of<LoadedSettings>().settings;
}
}  // namespace

int AdjustSettings::Parse(const std::string& assetName, const std::string& text, AdjustSettings& out) {
    const nlohmann::json j = Zumbra::ContentReader::ParseObject(assetName, text);
    if (j.is_null()) return 1;
    Zumbra::ContentReader r(assetName, j);
    int nestedErrors = 0;

    auto token = j.find("appToken");
    if (token == j.end()) {
        r.Error("appToken", "missing");
    } else if (!token->is_object()) {
        r.Error("appToken", "expected an object {\"iosValue\": ..., \"androidValue\": ...}");
    } else {
        Zumbra::ContentReader values(assetName + ": appToken", *token);
        PlatformDependString read = out._appToken;
        values.Read("iosValue", read.iosValue, false);
        values.Read("androidValue", read.androidValue);
        // Both values or neither: half a token pair is worse than the default.
        if (values.Errors() == 0) out._appToken = read;
        nestedErrors += values.Errors();
    }

    auto events = j.find("eventTokens");
    if (events == j.end()) {
        r.Error("eventTokens", "missing");
    } else if (!events->is_object()) {
        r.Error("eventTokens", "expected an object of event key -> token");
    } else {
        for (const auto& [key, value] : events->items()) {
            if (!value.is_string() || !Desktop::AttributionSdk::IsValidEventToken(value.get<std::string>())) {
                r.Error("eventTokens", "\"" + key +
                                           "\": expected a token of six lower-case letters and digits, not " +
                                           value.dump());
                continue;
            }
            out._eventTokens[key] = value.get<std::string>();
        }
    }
    return r.Errors() + nestedErrors;
}

const AdjustSettings& AdjustSettings::Instance() {
    auto& loaded = Loaded();
    if (!loaded) {
        AdjustSettings settings;
        if (auto text = Engine::Resources::LoadText(ResourcePath)) Parse(ResourcePath, *text, settings);
        loaded = settings;
    }
    return *loaded;
}

void AdjustSettings::Set(const AdjustSettings& settings) {
    Loaded() = settings;
}

}  // namespace Vantrel::TovikKitIntegration
