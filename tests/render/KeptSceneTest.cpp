// The window's scene kept between frames, offscreen: a still scene is sent once and then shown again
// as it was; any change to what the scene draws (a part moved or recoloured, the camera, the fog, a
// particle effect) has it drawn again, and the picture shown is then the one drawn from scratch.
// Skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPart.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

using namespace Engine;

namespace {

constexpr int PictureSide = 96;

// Largest difference of any colour channel between two pictures.
int LargestChannelDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (i % 4 != 3) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

MeshPart& StillPart(const char* name, PrimitiveShape shape, Vector3 at, Color color) {
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetPosition(at);
    auto& part = o.AddComponent<MeshPart>();
    part.shape = shape;
    part.color = color;
    return part;
}

struct KeptSceneTest : ::testing::Test {
    Swarm::App::OffscreenView view;
    std::vector<std::uint8_t> shown, drawn;

    // A frame as the window draws it, the scene sent after the picture is shown.
    bool WindowFrame() {
        view.Present();
        view.Submit();
        return view.GetRenderer().LastStats().sceneKept;
    }
    // The picture the window shows now, and the same frame drawn from scratch.
    void ShownAndDrawn() {
        view.Present();
        view.Read(shown);
        view.Render();
        view.Read(drawn);
        view.Submit();
    }
};

}  // namespace

TEST_F(KeptSceneTest, AStillSceneIsSentOnceAndAnyChangeDrawsItAgain) {
    std::string error;
    if (!view.Open(PictureSide, PictureSide, error, 0)) GTEST_SKIP() << "no offscreen GL context: " << error;
    Runtime rt;
    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    MeshPart& ball = StillPart("Ball", PrimitiveShape::Sphere, {-0.8f, 0, 5}, {0.9f, 0.2f, 0.1f, 1});
    MeshPart& crate = StillPart("Crate", PrimitiveShape::Box, {0.9f, -0.3f, 6}, {0.2f, 0.5f, 0.9f, 1});
    view.GetRenderer().SetQuality(GraphicsQuality::Low);
    view.GetRenderer().SetSceneKept(true);
    rt.RunFrames(1);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a part moved", [&] { ball.GetTransform().SetPosition({-0.5f, 0.3f, 5}); }},
        {"a part recoloured", [&] { crate.color = {0.9f, 0.9f, 0.2f, 1}; }},
        {"a part hidden", [&] { crate.GetGameObject().SetActive(false); }},
        {"the camera turned", [&] { eye.GetTransform().SetRotation(Math::Euler({0, 6, 0})); }},
        {"the fog", [] {
             RenderSettings::Active().fog = true;
             RenderSettings::Active().fogColor = {0.8f, 0.1f, 0.8f, 1};
             RenderSettings::Active().fogDensity = 0.2f;
         }},
        {"a particle effect", [] {
             GameObject& o = GameObject::Create("Puff");
             o.GetTransform().SetPosition({0, 0, 4});
             ParticleSystem s;
             s.loop = false;
             s.bursts = {{0, 4}};
             s.maxParticles = 4;
             s.lifetime = {100, 100};
             s.speed = {0, 0};
             s.size = {1, 1};
             s.startColor = s.endColor = {0, 1, 0, 1};
             o.AddComponent<ParticleSystem>(s);
         }},
    };
    WindowFrame();  // the first frame, drawn at once and sent
    EXPECT_TRUE(WindowFrame()) << "a still scene is kept";
    view.GetRenderer().SetSceneKept(false);
    EXPECT_FALSE(WindowFrame()) << "nothing is kept unless asked";
    EXPECT_FALSE(WindowFrame());
    view.GetRenderer().SetSceneKept(true);
    WindowFrame();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        EXPECT_TRUE(WindowFrame()) << "a still scene is kept";
        EXPECT_TRUE(WindowFrame());
        ShownAndDrawn();
        EXPECT_LE(LargestChannelDifference(shown, drawn), 1) << "the kept picture is the scene as it is";

        const std::vector<std::uint8_t> before = drawn;
        change.make();
        rt.RunFrames(1);
        EXPECT_FALSE(WindowFrame()) << "the change is drawn";
        ShownAndDrawn();
        EXPECT_GT(LargestChannelDifference(drawn, before), 20) << "the change shows";
        EXPECT_LE(LargestChannelDifference(shown, drawn), 1) << "in the picture shown";
    }
}
