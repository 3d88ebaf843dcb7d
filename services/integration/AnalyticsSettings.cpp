// AnalyticsSettings: loading the sink switches.
#include "services/integration/AnalyticsSettings.h"

#include <optional>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"

namespace Vantrel::TovikKitIntegration {

namespace {
std::optional<AnalyticsSettings>& Loaded() {
    static std::optional<AnalyticsSettings> settings;
    return settings;
}
}  // namespace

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
        loaded = settings;
    }
    return *loaded;
}

void AnalyticsSettings::Set(const AnalyticsSettings& settings) {
    Loaded() = settings;
}
void AnalyticsSettings::ResetForTests() {
    Loaded().reset();
}

}  // namespace Vantrel::TovikKitIntegration
