// AppConst: loading the designers' constants.
#include "core/AppConst.h"

#include <optional>

#include "core/ContentReader.h"
#include "engine/assets/Resources.h"

namespace Zumbra {

namespace {
std::optional<AppConst::Values>& Loaded() {
    static std::optional<AppConst::Values> values;
    return values;
}
}  // namespace

int AppConst::Parse(const std::string& assetName, const std::string& text, Values& out) {
    const nlohmann::json j = ContentReader::ParseObject(assetName, text);
    if (j.is_null()) return 1;
    ContentReader r(assetName, j);
    r.Read("appleID", out.appleID);
    r.Read("levelMax", out.levelMax, true, 1);
    r.Read("areaMax", out.areaMax, true, 1);
    r.Read("backgroundMax", out.backgroundMax, true, 1);
    r.Read("characterMax", out.characterMax, true, 1);
    r.Read("startUnitLevelMax", out.startUnitLevelMax, true, 1);
    r.Read("earningLevelMax", out.earningLevelMax, true, 1);
    r.Read("earningRate", out.earningRate);
    float c[4];
    if (r.ReadColor("bloodSuckedColor", c)) out.bloodSuckedColor = {c[0], c[1], c[2], c[3]};
    r.Read("requestReviewLevels", out.requestReviewLevels);
    r.Read("bloodSuckingDuration", out.bloodSuckingDuration);
    r.Read("bloodSuckingTapDuration", out.bloodSuckingTapDuration);
    r.Read("bloodSuckingGaugeIncrement", out.bloodSuckingGaugeIncrement);
    r.Read("bloodSuckingGaugeDecrement", out.bloodSuckingGaugeDecrement);
    return r.Errors();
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
