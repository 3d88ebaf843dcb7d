// The particle pass, offscreen: an alpha-blended effect shows its colour where its particles
// project and an additive one brightens what is behind it; a hidden effect draws nothing. Skipped
// when no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

using namespace Engine;

namespace {

constexpr int Size = 96;

struct Rgb {
    int r, g, b;
};

struct ParticlePassTest : ::testing::Test {
    Swarm::App::OffscreenView view;
    std::vector<std::uint8_t> pixels;

    Rgb At(const Vector3& world) const {
        const glm::vec4 clip = view.LastView().viewProjection * glm::vec4(world, 1);
        // A point off the picture reads its nearest edge rather than memory past the pixels.
        const int x = std::clamp(static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * Size), 0, Size - 1);
        const int y = std::clamp(static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * Size), 0, Size - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * Size + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    void Picture() {
        view.Render();
        view.Read(pixels);
    }
};

// A still cloud of particles, alive for the whole test.
GameObject& Cloud(const char* name, Vector3 at, Color color, ParticleSystem::Blend blend) {
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetPosition(at);
    ParticleSystem s;
    s.seed = 1;
    s.loop = false;
    s.bursts = {{0, 12}};
    s.maxParticles = 12;
    s.lifetime = {100, 100};
    s.speed = {0, 0};
    s.size = {1.6f, 1.6f};
    s.startColor = s.endColor = color;
    s.blend = blend;
    o.AddComponent<ParticleSystem>(s);
    return o;
}

}  // namespace

TEST_F(ParticlePassTest, AlphaEffectsShowTheirColourAndAdditiveOnesBrightenWhatIsBehind) {
    std::string error;
    if (!view.Open(Size, Size, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    Runtime rt;
    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    const Vector3 left{-1.2f, 0, 6}, right{1.2f, 0, 6};
    rt.RunFrames(1);
    Picture();
    const Rgb skyLeft = At(left), skyRight = At(right);

    GameObject& red = Cloud("Red", left, {1, 0, 0, 1}, ParticleSystem::Blend::Alpha);
    Cloud("Glow", right, {0, 0.5f, 0, 1}, ParticleSystem::Blend::Additive);
    rt.RunFrames(1);
    Picture();
    const Rgb r = At(left), g = At(right);
    EXPECT_GT(r.r, 200);
    EXPECT_LT(r.g, 60) << "opaque red covers the sky";
    EXPECT_GT(g.g, skyRight.g + 40) << "the glow adds green";
    EXPECT_GE(g.b, skyRight.b - 3) << "and takes nothing away";

    red.SetActive(false);
    rt.RunFrames(1);
    Picture();
    const Rgb gone = At(left);
    EXPECT_NEAR(gone.r, skyLeft.r, 3);
    EXPECT_NEAR(gone.g, skyLeft.g, 3);
}
