// RenderSettings: the scene-wide render settings of the process: fog, ambient light, skybox,
// reflections, halos and flares. Plain data: whoever sets the scene's look writes it (a level's
// lighting asset), the renderer reads it each frame; headless nobody reads it. It stays as it is
// across scene loads until someone sets it again. Main thread only.
#pragma once

#include <string>

#include "engine/Globals.h"
#include "engine/math/Math.h"

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class AmbientMode { Skybox, Trilight, Flat, Custom };
enum class DefaultReflectionMode { Skybox, Custom };

// Second-order spherical harmonics: 9 coefficients for each of red, green and blue.
struct SphericalHarmonicsL2 {
    float coefficients[3][9] = {};
    friend bool operator==(const SphericalHarmonicsL2&, const SphericalHarmonicsL2&) = default;
};

struct RenderSettings {
    bool fog = false;
    float fogStartDistance = 0;  // world units from the camera; linear fog only
    float fogEndDistance = 300;  // world units; linear fog only
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;  // per world unit; exponential fogs only
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};      // trilight: from above
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};  // trilight: from the sides
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};   // trilight: from below
    float ambientIntensity = 1;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1};  // flat ambient
    Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1};
    std::string skybox;  // material name; empty for none
    SphericalHarmonicsL2 ambientProbe;
    std::string customReflection;  // cube map name; empty for none
    float reflectionIntensity = 1;
    int reflectionBounces = 1;
    DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    int defaultReflectionResolution = 128;  // texels along a cube face
    float haloStrength = 0.5f;
    float flareStrength = 1;
    float flareFadeSpeed = 3;  // per second

    // The settings in force now: the current Runtime's, the engine's defaults in a new one.
    static RenderSettings& Active() { return Globals::Of<RenderSettings>(); }

    // A neutral grey light from all round, no fog: a model seen alone, as in a studio.
    static RenderSettings Studio() {
        RenderSettings s;
        s.ambientMode = AmbientMode::Trilight;
        s.ambientSkyColor = {0.62f, 0.64f, 0.70f, 1};
        s.ambientEquatorColor = {0.45f, 0.45f, 0.47f, 1};
        s.ambientGroundColor = {0.28f, 0.26f, 0.24f, 1};
        return s;
    }
};

}  // namespace Engine
