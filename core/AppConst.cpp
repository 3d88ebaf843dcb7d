// AppConst: loading the designers' constants.
#include "core/AppConst.h"

#include <optional>

#include "engine/Globals.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"

namespace Zumbra {

namespace {
// The run's constants, once loaded or set: the Runtime's.
struct LoadedValues {
    std::optional<AppConst::Values> values;
};
std::optional<AppConst::Values>& Loaded() {
    return Engine::Globals::Of<LoadedValues>().values;
}
}  // namespace

int AppConst::Parse(const std::string& assetName, const std::string& text, Values& out) {
    const nlohmann::json j = Engine::FieldReader::ParseObject(assetName, text);
    if (j.is_null()) return 1;
    Engine::FieldReader r(assetName, "", j);
    // Every constant is required: a field left out of the file is as likely a typo as a choice.
    // Each range is what play needs: a duration of 0 or one of hours never ends a level.
    r.Read("appleID", out.appleID, true);
    r.Read("levelMax", out.levelMax, true, 1, 10000);
    r.Read("areaMax", out.areaMax, true, 1, 1000);
    r.Read("backgroundMax", out.backgroundMax, true, 1, 1000);
    r.Read("characterMax", out.characterMax, true, 1, 1000);
    r.Read("startUnitLevelMax", out.startUnitLevelMax, true, 1, 100000);
    r.Read("earningLevelMax", out.earningLevelMax, true, 1, 100000);
    r.Read("earningRate", out.earningRate, true, 0, 10);
    r.Read("bloodSuckedColor", out.bloodSuckedColor, true);
    r.Read("requestReviewLevels", out.requestReviewLevels, true, 1, 1000000);
    r.Read("bloodSuckingDuration", out.bloodSuckingDuration, true, 0.1f, 60);
    r.Read("bloodSuckingTapDuration", out.bloodSuckingTapDuration, true, 0.1f, 60);
    r.Read("bloodSuckingGaugeIncrement", out.bloodSuckingGaugeIncrement, true, 0, 100);
    r.Read("bloodSuckingGaugeDecrement", out.bloodSuckingGaugeDecrement, true, 0, 100);
    r.ReportUnread();
    return r.Problems();
}

const AppConst::Values& AppConst::Instance() {
    auto& loaded = Loaded();
    if (!loaded) {
        Values values;
        if (auto text = Engine::Resources::LoadText("AppConst")) Parse("AppConst", *text, values);
        loaded = values;
    }
    return *loaded;
}

void AppConst::Set(const Values& values) { Loaded() = values; }

}  // namespace Zumbra
