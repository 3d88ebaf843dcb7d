// The low look's folded ambient light and fog give what the other looks work out mode by mode: the
// terms put into the one formula each are checked against the modes' own formulas over the slopes
// of a normal and a range of distances. Colours are 0 or 1 a channel, the same in sRGB and linear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSettings.h"
#include "engine/render/gl/Renderer.h"

using Engine::RenderSettings;
using Engine::Gfx::Renderer;

namespace {

glm::vec3 FoldedAmbient(const Renderer::FoldedLight& f, const glm::vec3& n) {
    return glm::max(f.ambient[0] + f.ambient[1] * n.y + f.ambient[2] * std::abs(n.y) + f.ambient[3] * n.x +
                        f.ambient[4] * n.z,
                    glm::vec3(0));
}

float FoldedFog(const Renderer::FoldedLight& f, float d) {
    return std::clamp(f.fog.x + f.fog.y * d, 0.0f, 1.0f) * std::exp2(-d * (f.fog.z + f.fog.w * d));
}

RenderSettings Colours() {
    RenderSettings s;
    s.ambientSkyColor = {1, 1, 0, 1};
    s.ambientEquatorColor = {0, 1, 1, 1};
    s.ambientGroundColor = {1, 0, 1, 1};
    s.ambientLight = {0, 1, 0, 1};
    s.ambientIntensity = 0.8f;
    return s;
}

const glm::vec3 Normals[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {0.6f, 0.8f, 0}, {0, -0.6f, 0.8f}};

}  // namespace

TEST(FoldedLightTest, AmbientModesFoldIntoOneFormula) {
    const RenderSettings s = Colours();
    const float k = s.ambientIntensity;
    const glm::vec3 sky(k, k, 0), equator(0, k, k), ground(k, 0, k), flat(0, k, 0);
    const Renderer::FoldedLight three = Renderer::FoldLight(s, 0, 0), one = Renderer::FoldLight(s, 1, 0);
    for (const glm::vec3& n : Normals) {
        const glm::vec3 expected = n.y >= 0 ? glm::mix(equator, sky, n.y) : glm::mix(equator, ground, -n.y);
        const glm::vec3 got = FoldedAmbient(three, n), gotFlat = FoldedAmbient(one, n);
        const glm::vec3 expectedFlat = flat * (0.85f + 0.15f * n.y);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(got[c], expected[c], 1e-5f) << "three colours, normal y " << n.y;
            EXPECT_NEAR(gotFlat[c], expectedFlat[c], 1e-5f) << "flat, normal y " << n.y;
        }
    }
}

TEST(FoldedLightTest, AHarmonicsProbeKeepsItsFirstTwoBands) {
    RenderSettings s = Colours();
    float (&c)[3][9] = s.ambientProbe.coefficients;
    for (int channel = 0; channel < 3; ++channel) {
        c[channel][0] = 1.0f + 0.5f * static_cast<float>(channel);
        c[channel][1] = 0.4f;                                     // y
        c[channel][2] = -0.3f;                                    // z
        c[channel][3] = 0.2f * static_cast<float>(channel - 1);  // x
        c[channel][6] = 5.0f;                                     // a band the fold leaves out
    }
    const Renderer::FoldedLight f = Renderer::FoldLight(s, 2, 0);
    const float k = s.ambientIntensity;
    for (const glm::vec3& n : Normals) {
        const glm::vec3 got = FoldedAmbient(f, n);
        for (int channel = 0; channel < 3; ++channel) {
            const float expected = std::max(
                0.0f, k * (c[channel][0] * 0.282095f +
                           0.488603f * (c[channel][1] * n.y + c[channel][2] * n.z + c[channel][3] * n.x)));
            EXPECT_NEAR(got[channel], expected, 1e-5f) << "channel " << channel << ", normal y " << n.y;
        }
    }
}

TEST(FoldedLightTest, FogModesFoldIntoOneFormula) {
    RenderSettings s;
    s.fogStartDistance = 10;
    s.fogEndDistance = 60;
    s.fogDensity = 0.03f;
    struct Case {
        int mode;
        float (*expected)(const RenderSettings&, float);
    } cases[] = {
        {0, [](const RenderSettings&, float) { return 1.0f; }},
        {1, [](const RenderSettings& r, float d) {
             return std::clamp((r.fogEndDistance - d) / (r.fogEndDistance - r.fogStartDistance), 0.0f, 1.0f);
         }},
        {2, [](const RenderSettings& r, float d) { return std::exp(-r.fogDensity * d); }},
        {3, [](const RenderSettings& r, float d) { return std::exp(-(r.fogDensity * d) * (r.fogDensity * d)); }},
    };
    for (const Case& c : cases) {
        const Renderer::FoldedLight f = Renderer::FoldLight(s, 0, c.mode);
        for (float d : {0.0f, 5.0f, 10.0f, 35.0f, 60.0f, 200.0f})
            EXPECT_NEAR(FoldedFog(f, d), c.expected(s, d), 1e-5f) << "fog mode " << c.mode << " at " << d << " m";
    }
    // The linear fog of a start at its end does not divide by zero: all fog from there on.
    s.fogStartDistance = s.fogEndDistance;
    const Renderer::FoldedLight edge = Renderer::FoldLight(s, 0, 1);
    EXPECT_NEAR(FoldedFog(edge, 0), 1.0f, 1e-5f);
    EXPECT_NEAR(FoldedFog(edge, 61), 0.0f, 1e-5f);
}
