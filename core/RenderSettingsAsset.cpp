// RenderSettingsAsset: reading a lighting file and putting it in force.
#include "core/RenderSettingsAsset.h"

#include <cmath>

#include "engine/assets/FieldReader.h"

namespace Zumbra {

// Overwrites each of these settings, defaults included, so nothing of the previous background's
// look remains in them. The asset is not changed and can be applied again.
void RenderSettingsAsset::Apply() const {
    Engine::RenderSettings& s = Engine::RenderSettings::Active();
    s.fog = fog;
    s.fogStartDistance = fogStartDistance;
    s.fogEndDistance = fogEndDistance;
    s.fogMode = fogMode;
    s.fogColor = fogColor;
    s.fogDensity = fogDensity;
    s.ambientMode = ambientMode;
    s.ambientSkyColor = ambientSkyColor;
    s.ambientEquatorColor = ambientEquatorColor;
    s.ambientGroundColor = ambientGroundColor;
    s.ambientIntensity = ambientIntensity;
    s.ambientLight = ambientLight;
    s.subtractiveShadowColor = subtractiveShadowColor;
    s.skybox = skybox;
    s.ambientProbe = ambientProbe;
    s.customReflection = customReflection;
    s.reflectionIntensity = reflectionIntensity;
    s.reflectionBounces = reflectionBounces;
    s.defaultReflectionMode = defaultReflectionMode;
    s.defaultReflectionResolution = defaultReflectionResolution;
    s.haloStrength = haloStrength;
    s.flareStrength = flareStrength;
    s.flareFadeSpeed = flareFadeSpeed;
}

namespace {

// "ambientProbe": [[9 red], [9 green], [9 blue]].
void ReadProbe(Engine::FieldReader& r, Engine::SphericalHarmonicsL2& out) {
    const nlohmann::json* v = r.Find("ambientProbe");
    if (!v) return;
    // Checks the whole value before anything is copied, so a probe with one bad number is refused
    // entirely and out never holds a mix of old and new coefficients.
    auto shaped = [](const nlohmann::json& p) {
        if (!p.is_array() || p.size() != 3) return false;
        for (const auto& channel : p) {
            if (!channel.is_array() || channel.size() != 9) return false;
            // The limit is tested as a double, so the later conversion to float cannot overflow;
            // -1000000 and 1000000 themselves pass.
            for (const auto& c : channel)
                if (!c.is_number() || !std::isfinite(c.get<double>()) || std::abs(c.get<double>()) > 1e6)
                    return false;
        }
        return true;
    };
    if (!shaped(*v)) {
        r.FieldProblem("ambientProbe",
                       "expected [[9 numbers], [9 numbers], [9 numbers]] for red, green and blue");
        return;
    }
    // The file and the coefficients share one layout, channel first: [2][0] is the first blue
    // number.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i)
            out.coefficients[c][i] = (*v)[c][i].get<float>();
}

}  // namespace

// Each read writes straight into a field of out, so out must arrive holding the defaults that a
// left-out field is to keep. Once the top is known to be an object, a bad field does not stop the
// reading of the others.
int RenderSettingsAsset::Parse(const std::string& address, const nlohmann::json& root,
                               RenderSettingsAsset& out) {
    using Engine::AmbientMode;
    using Engine::DefaultReflectionMode;
    using Engine::FogMode;
    int problems = 0;
    // The reader is given the address of this counter, which is how problems met during the reads
    // reach the return value.
    Engine::FieldReader r(address, "", root, &problems);
    if (!root.is_object()) {
        r.Problem("expected a JSON object at the top");
        return problems;
    }
    r.Read("fog", out.fog);
    r.ReadAtLeast("fogStartDistance", out.fogStartDistance, 0);
    r.ReadAtLeast("fogEndDistance", out.fogEndDistance, 0);
    r.ReadChoice("fogMode", out.fogMode,
                 {{"linear", FogMode::Linear},
                  {"exponential", FogMode::Exponential},
                  {"exponentialSquared", FogMode::ExponentialSquared}});
    r.Read("fogColor", out.fogColor);
    r.ReadAtLeast("fogDensity", out.fogDensity, 0);
    r.ReadChoice("ambientMode", out.ambientMode,
                 {{"skybox", AmbientMode::Skybox},
                  {"trilight", AmbientMode::Trilight},
                  {"flat", AmbientMode::Flat},
                  {"custom", AmbientMode::Custom}});
    r.Read("ambientSkyColor", out.ambientSkyColor);
    r.Read("ambientEquatorColor", out.ambientEquatorColor);
    r.Read("ambientGroundColor", out.ambientGroundColor);
    r.ReadAtLeast("ambientIntensity", out.ambientIntensity, 0);
    r.Read("ambientLight", out.ambientLight);
    r.Read("subtractiveShadowColor", out.subtractiveShadowColor);
    r.Read("skybox", out.skybox);
    ReadProbe(r, out.ambientProbe);
    r.Read("customReflection", out.customReflection);
    r.ReadAtLeast("reflectionIntensity", out.reflectionIntensity, 0);
    r.Read("reflectionBounces", out.reflectionBounces, false, 1, 5);
    r.ReadChoice("defaultReflectionMode", out.defaultReflectionMode,
                 {{"skybox", DefaultReflectionMode::Skybox}, {"custom", DefaultReflectionMode::Custom}});
    r.Read("defaultReflectionResolution", out.defaultReflectionResolution, false, 16, 2048);
    r.ReadAtLeast("haloStrength", out.haloStrength, 0);
    r.ReadAtLeast("flareStrength", out.flareStrength, 0);
    r.ReadAtLeast("flareFadeSpeed", out.flareFadeSpeed, 0);
    // Comes after the last read, since a field not yet asked for would still count as unread.
    r.ReportUnread();
    // Compares the values as they ended up, defaults included: a file that gives only
    // fogStartDistance, as 400, meets the default end of 300 and is reported. Equal distances
    // pass. Neither value is changed here.
    if (out.fogEndDistance < out.fogStartDistance)
        r.FieldProblem("fogEndDistance", "is nearer than fogStartDistance");
    return problems;
}

std::shared_ptr<RenderSettingsAsset> RenderSettingsAsset::FromContent(const std::string& address,
                                                                      const nlohmann::json& root) {
    auto asset = std::make_shared<RenderSettingsAsset>();
    // The count is dropped: a file with problems still gives an asset, and a root that is not an
    // object gives one made wholly of defaults.
    Parse(address, root, *asset);
    return asset;
}

}  // namespace Zumbra
