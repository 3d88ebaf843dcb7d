// The cheaper looks on a real level, offscreen: the same frame drawn at low, medium and high stays
// close to high's colours (a wrong sRGB step or a missing texture would shift the whole picture),
// the automatic quality's smaller scene still fills the picture, and the corner note of the frame
// rate is drawn over it. Skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/Screenshot.h"
#include "core/SaveData.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/MeshPart.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

#include <epoxy/gl.h>
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;
using Engine::GraphicsQuality;

namespace {

constexpr int Width = 180, Height = 320;

// Mean absolute difference of the colour channels, 0 to 255, within rows [top, bottom).
double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int top = 0,
                      int bottom = Height) {
    long long sum = 0, n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < Width; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4 +
                                      static_cast<std::size_t>(c);
                sum += std::abs(a[i] - b[i]);
                ++n;
            }
    return static_cast<double>(sum) / static_cast<double>(n);
}

// Level 1's course behind the title, 200 frames in, with an offscreen view to draw it.
struct QualityRenderTest : ::testing::Test {
    SaveTest::TempDir dir;
    OffscreenView view;
    Options options;
    std::unique_ptr<Program> run;

    void SetUp() override {
        std::string error;
        if (!view.Open(Width, Height, error, 0)) GTEST_SKIP() << "no offscreen GL context: " << error;
        options.dataDir = dir.Path().string();
        run = std::make_unique<Program>(options);
        run->App().SetScreenSize({Width, Height});
        Zumbra::SaveData::SetLevel(1);
        run->OpenFirstScene();
        run->GetRuntime().RunFrames(200);
    }
};

}  // namespace

TEST_F(QualityRenderTest, TheCheaperLooksKeepTheColoursAndTheCornerNoteDrawsOverThem) {

    Engine::Gfx::Renderer& renderer = view.GetRenderer();
    std::vector<std::uint8_t> high, medium, low, noted;
    auto draw = [&](GraphicsQuality q, std::vector<std::uint8_t>& out) {
        renderer.SetQuality(q);
        view.Render();
        view.Read(out);
        EXPECT_EQ(renderer.Preset(), q);
    };
    draw(GraphicsQuality::High, high);
    draw(GraphicsQuality::Medium, medium);
    draw(GraphicsQuality::Low, low);
    EXPECT_LT(MeanDifference(medium, high), 4.0) << "medium differs from high only in the ground's noise";
    EXPECT_LT(MeanDifference(low, high), 5.0) << "low keeps high's colours";
    EXPECT_GT(MeanDifference(low, high), 0.0) << "low is drawn with its own shaders";

    // Automatic with a budget no frame meets: the scene shrinks to half the size, stretched over the
    // whole picture (the view is still the picture's), and the picture stays the same one.
    renderer.SetQuality(GraphicsQuality::Auto);
    EXPECT_EQ(renderer.Preset(), Engine::StartingQualityFor(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    renderer.SetQuality(GraphicsQuality::Low);  // the same look whatever the driver
    renderer.SetFrameBudget(1e-3f);
    renderer.SetQuality(GraphicsQuality::Auto);
    for (int i = 0; i < 60 && renderer.LastStats().sceneScale > Engine::DynamicResolution::MinScale; ++i)
        view.Render();
    ASSERT_EQ(renderer.LastStats().sceneScale, Engine::DynamicResolution::MinScale);
    EXPECT_EQ(view.LastView().width, Width);
    std::vector<std::uint8_t> scaled;
    view.Read(scaled);
    if (renderer.Preset() == GraphicsQuality::Low) {
    EXPECT_LT(MeanDifference(scaled, low), 5.0) << "the smaller scene covers the whole picture";
    }
    renderer.SetQuality(GraphicsQuality::Low);

    renderer.SetCornerNote("60 fps");
    view.Render();
    view.Read(noted);
    renderer.SetCornerNote("");
    const int noteRows = Height / 12;
    EXPECT_GT(MeanDifference(noted, low, 0, noteRows), 3.0) << "the note shows in the top-left corner";
    EXPECT_EQ(MeanDifference(noted, low, noteRows * 2, Height), 0.0) << "and nowhere else";
}

TEST_F(QualityRenderTest, TheWindowsFrameInTwoHalvesShowsTheSceneSentTheFrameBefore) {
    view.GetRenderer().SetQuality(GraphicsQuality::Low);
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Engine::Transform& eye = camera->GetTransform();
    const Engine::Vector3 before = eye.LocalPosition();

    std::vector<std::uint8_t> whole, moved, shown;
    view.Render();
    view.Read(whole);
    view.Present();  // nothing sent yet: this frame at once
    view.Read(shown);
    EXPECT_LT(MeanDifference(shown, whole), 0.5) << "the first frame is drawn whole";
    view.Submit();

    eye.SetLocalPosition(before + Engine::Vector3(1.5f, 0.5f, 0));
    view.Present();
    view.Read(shown);
    EXPECT_LT(MeanDifference(shown, whole), 0.5) << "the scene sent before the camera moved";
    view.Submit();
    view.Present();
    view.Read(shown);
    view.Render();
    view.Read(moved);
    EXPECT_GT(MeanDifference(moved, whole), 3.0) << "the camera's move shows";
    EXPECT_LT(MeanDifference(shown, moved), 0.5) << "then the scene from where it is now";

    // A change of scene drops the scene sent ahead: the next frame shows its own, at once.
    view.Present();
    view.Submit();  // sent: the view from the moved camera
    eye.SetLocalPosition(before);
    view.GetRenderer().DropSentScene();
    view.Present();
    view.Read(shown);
    EXPECT_LT(MeanDifference(shown, whole), 0.5) << "after a dropped scene, this frame's own";
}

// The low look picks a round part's mesh by how round it shows: a thin stick (a unit's leg, its
// body), long enough that a ball of its length keeps a round mesh, is a box in the box batch (the
// two or three faces it turns to the eye), upright or lying across the view, and a small flattened
// ball (a wing) a hexagon there; a stick as wide as it is long, or a round ball, stays round; and a
// stick a fifth of a pixel wide and a pixel long is left out; a hill the fog hides takes a coarser
// cut. Each is alone in a bare scene, casting nothing, so the frame's triangles are its own.
TEST(LowLookTest, ThinSticksAndSmallLeavesTakeTheBoxBatchAndFoggedHillsACoarserCut) {
    OffscreenView view;
    std::string error;
    if (!view.Open(Width, Height, error, 0)) GTEST_SKIP() << "no offscreen GL context: " << error;
    Engine::Runtime runtime;
    Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>().fieldOfView = 60;
    Engine::Gfx::Renderer& renderer = view.GetRenderer();
    renderer.SetQuality(GraphicsQuality::Low);
    renderer.SetSkyDrawn(false);
    using Engine::PrimitiveShape;
    const struct {
        PrimitiveShape shape;
        Engine::Vector3 size;
        float roll;  // degrees about the view's axis
        bool batched;
        int drawn = 1;
    } cases[] = {
        {PrimitiveShape::Cylinder, {0.04f, 1, 0.04f}, 0, true},
        {PrimitiveShape::Cylinder, {0.04f, 1, 0.04f}, 90, true},
        {PrimitiveShape::Capsule, {0.05f, 1, 0.04f}, 30, true},
        {PrimitiveShape::Cylinder, {0.6f, 1, 0.6f}, 0, false},
        {PrimitiveShape::Capsule, {0.6f, 1, 0.6f}, 90, false},
        {PrimitiveShape::Sphere, {0.4f, 0.15f, 0.01f}, 20, true},  // flat side to the eye
        {PrimitiveShape::Sphere, {0.4f, 0.4f, 0.4f}, 0, false},
        {PrimitiveShape::Cylinder, {0.004f, 0.02f, 0.004f}, 0, true, 0},
    };
    for (const auto& c : cases) {
        Engine::GameObject& stick = Engine::GameObject::Create("Stick");
        stick.GetTransform().SetPosition({0, 0, 5});
        stick.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(c.roll), Engine::Vector3(0, 0, 1)));
        stick.GetTransform().SetLocalScale(c.size);
        auto& part = stick.AddComponent<Engine::MeshPart>();
        part.shape = c.shape;
        part.castShadows = false;
        part.color = {0.8f, 0.2f, 0.2f, 1};
        view.Render();
        const auto stats = renderer.LastStats();
        std::vector<std::uint8_t> pixels;
        view.Read(pixels);
        int covered = 0;  // of the pixels round the middle
        for (int y = Height / 2 - 1; y <= Height / 2; ++y)
            for (int x = Width / 2 - 1; x <= Width / 2; ++x)
                covered +=
                    pixels[(static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4 + 3] > 0;
        const std::string what = std::string(Engine::MeshPart::ShapeName(c.shape)) + " " +
                                 std::to_string(c.size.x) + " wide, rolled " + std::to_string(c.roll);
        EXPECT_EQ(stats.instances, c.drawn) << what;
        if (c.drawn) {
            EXPECT_EQ(stats.triangles <= 6, c.batched) << what << ": " << stats.triangles << " triangles";
            EXPECT_GT(covered, 0) << what << " is not drawn where it stands";
        }
        Engine::Destroy(stick);
        runtime.RunFrames(1);
    }

    // A hill far in the fog (its nearest point past where linear fog leaves 30% of its colour)
    // takes the coarse cut, a quarter of the fine one's triangles; the same hill in clear air keeps it.
    Engine::GameObject& hill = Engine::GameObject::Create("Hill");
    hill.GetTransform().SetPosition({0, 0, 40});
    hill.GetTransform().SetLocalScale({12, 12, 12});
    auto& part = hill.AddComponent<Engine::MeshPart>();
    part.shape = PrimitiveShape::Sphere;
    part.castShadows = false;
    Engine::RenderSettings& settings = Engine::RenderSettings::Active();
    settings.fogMode = Engine::FogMode::Linear;
    settings.fogStartDistance = 10;
    settings.fogEndDistance = 20;
    long long triangles[2] = {};
    for (const bool fog : {false, true}) {
        settings.fog = fog;
        view.Render();
        triangles[fog] = renderer.LastStats().triangles;
    }
    EXPECT_LT(triangles[1] * 4, triangles[0]) << triangles[1] << " in the fog, " << triangles[0] << " without";
    settings.fogEndDistance = 40;  // its near side now shows
    view.Render();
    EXPECT_EQ(renderer.LastStats().triangles, triangles[0]);
}
