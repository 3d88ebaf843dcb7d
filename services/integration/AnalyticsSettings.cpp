// AnalyticsSettings: loading the sink switches.
#include "services/integration/AnalyticsSettings.h"

#include <optional>

#include "engine/Globals.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"

namespace Vantrel::TovikKitIntegration {

namespace {
// The run's settings, once loaded or set: the Runtime's.
struct LoadedSettings {
    std::optional<AnalyticsSettings> settings;
};
// The optional tells "not loaded yet" from "loaded, all defaults", which the four switches alone
// could not.
std::optional<AnalyticsSettings>& Loaded() {
    return Engine::Globals::Of<LoadedSettings>().settings;
}
}  // namespace

// Each switch is read straight into `out`, so one bad field does not hold back the others: three
// good switches and one bad give three new values and one kept. A null parse result returns 1 with
// `out` unchanged.
int AnalyticsSettings::Parse(const std::string& assetName, const std::string& text, AnalyticsSettings& out) {
    const nlohmann::json j = Engine::FieldReader::ParseObject(assetName, text);
    if (j.is_null()) return 1;
    Engine::FieldReader r(assetName, "", j);
    r.Read("adjustRegisterForStandardEvents", out._adjustRegisterForStandardEvents, true);
    r.Read("adjustRegisterForUAEvents", out._adjustRegisterForUAEvents, true);
    r.Read("firebaseRegisterForStandardEvents", out._firebaseRegisterForStandardEvents, true);
    r.Read("firebaseRegisterForUAEvents", out._firebaseRegisterForUAEvents, true);
    r.ReportUnread();
    return r.Problems();
}

const AnalyticsSettings& AnalyticsSettings::Instance() {
    auto& loaded = Loaded();
    if (!loaded) {
        AnalyticsSettings settings;
        if (auto text = Engine::Resources::LoadText(ResourcePath)) Parse(ResourcePath, *text, settings);
        // Stored even when no text was found or parsing reported problems, so loading happens once
        // per run.
        loaded = settings;
    }
    return *loaded;
}

// Replaces all four switches together; sinks already registered from the old values are not
// touched here.
void AnalyticsSettings::Set(const AnalyticsSettings& settings) {
    Loaded() = settings;
}

}  // namespace Vantrel::TovikKitIntegration
