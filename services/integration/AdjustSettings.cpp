// AdjustSettings: loading the tokens, with each token's form checked.
#include "services/integration/AdjustSettings.h"

#include <optional>

#include "engine/Globals.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "services/desktop/AttributionSdk.h"

namespace Vantrel::TovikKitIntegration {

namespace {
// The run's settings, once loaded or set: the Runtime's.
struct LoadedSettings {
    std::optional<AdjustSettings> settings;
};
// Empty until the first Instance or Set call of the run; both work on this one slot.
std::optional<AdjustSettings>& Loaded() {
    return Engine::Globals::Of<LoadedSettings>().settings;
}
}  // namespace

// Changes only what it could read, so a field that is missing or bad keeps the value `out` came in
// with. A null parse result counts as one problem and leaves `out` untouched.
int AdjustSettings::Parse(const std::string& assetName, const std::string& text, AdjustSettings& out) {
    const nlohmann::json j = Engine::FieldReader::ParseObject(assetName, text);
    if (j.is_null()) return 1;
    int problems = 0;
    Engine::FieldReader r(assetName, "", j, &problems);

    if (const nlohmann::json* token = r.Find("appToken"); !token) {
        r.FieldProblem("appToken", "missing");
    } else if (!token->is_object()) {
        r.FieldProblem("appToken", "expected an object {\"iosValue\": ..., \"androidValue\": ...}");
    } else {
        Engine::FieldReader values = r.Child("appToken", *token);
        const int before = problems;
        // Reads into a copy, which is stored only if the problem count has not moved since
        // `before`; anything ReportUnread adds to the count discards the pair as well.
        PlatformDependString read = out._appToken;
        values.Read("iosValue", read.iosValue);
        values.Read("androidValue", read.androidValue, true);
        values.ReportUnread();
        // Both values or neither: half a token pair is worse than the default.
        if (problems == before) out._appToken = read;
    }

    if (const nlohmann::json* events = r.Find("eventTokens"); !events) {
        r.FieldProblem("eventTokens", "missing");
    } else if (!events->is_object()) {
        r.FieldProblem("eventTokens", "expected an object of event key -> token");
    } else {
        Engine::FieldReader tokens = r.Child("eventTokens", *events);
        // Unlike the app token pair, entries stand alone: with three tokens and one malformed, the
        // other two are still stored.
        for (const auto& [key, value] : events->items()) {
            std::string eventToken;
            if (!tokens.Read(key.c_str(), eventToken)) continue;
            if (!Desktop::AttributionSdk::IsValidEventToken(eventToken)) {
                tokens.FieldProblem(key, "expected a token of six lower-case letters and digits, not " +
                                             value.dump());
                continue;
            }
            // Adds to or overwrites the map; keys already in `out` that the text does not mention
            // stay.
            out._eventTokens[key] = eventToken;
        }
    }
    r.ReportUnread();
    return problems;
}

// When the asset is absent the defaults are stored all the same, so later calls do not try to load
// again.
const AdjustSettings& AdjustSettings::Instance() {
    auto& loaded = Loaded();
    if (!loaded) {
        AdjustSettings settings;
        if (auto text = Engine::Resources::LoadText(ResourcePath)) Parse(ResourcePath, *text, settings);
        loaded = settings;
    }
    return *loaded;
}

// Called before the first Instance, this keeps the asset from being loaded at all.
void AdjustSettings::Set(const AdjustSettings& settings) {
    Loaded() = settings;
}

}  // namespace Vantrel::TovikKitIntegration
