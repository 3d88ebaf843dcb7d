// RenderSettingsAsset: the scene-wide look of one background (fog, ambient light, skybox,
// reflections, halos, flares), designer content at "Lighting/{0:000}". Not the settings in force:
// Apply() copies it onto Engine::RenderSettings::Active(), where it stays until the next Apply.
// Loaded through Addressables and shared, so immutable once read. Main thread only.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/RenderSettings.h"

namespace Zumbra {

class RenderSettingsAsset {
public:
    // In the order Apply() assigns them; each defaults to the engine's default.
    bool fog = false;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Engine::FogMode fogMode = Engine::FogMode::ExponentialSquared;
    Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    Engine::AmbientMode ambientMode = Engine::AmbientMode::Skybox;
    Engine::Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    Engine::Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    Engine::Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    float ambientIntensity = 1;
    Engine::Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    Engine::Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1};
    std::string skybox;  // material name
    Engine::SphericalHarmonicsL2 ambientProbe;
    std::string customReflection;  // cube map name
    float reflectionIntensity = 1;
    int reflectionBounces = 1;
    Engine::DefaultReflectionMode defaultReflectionMode = Engine::DefaultReflectionMode::Skybox;
    int defaultReflectionResolution = 128;
    float haloStrength = 0.5f;
    float flareStrength = 1;
    float flareFadeSpeed = 3;

    // Assigns every field, in the order above, to the render setting of the same name.
    void Apply() const;

    // Reads the fields of a lighting file; a field left out keeps its default, a bad one is logged
    // and keeps it too. Returns the number of problems.
    static int Parse(const std::string& address, const nlohmann::json& root, RenderSettingsAsset& out);
    // For Addressables: never null for an object.
    static std::shared_ptr<RenderSettingsAsset> FromContent(const std::string& address,
                                                            const nlohmann::json& root);
};

}  // namespace Zumbra
