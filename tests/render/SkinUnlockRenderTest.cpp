// The skin unlock scene drawn offscreen: its backdrop canvas lies behind the world, so the new skin's
// model on its preview stand shows in front of it (a backdrop drawn over the world would hide it).
// Skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Program.h"
#include "app/Screenshot.h"
#include "core/SaveData.h"
#include "tests/core/save/SaveTestSupport.h"
#include "ui/SkinUnlockSceneConductor.h"

using namespace Swarm::App;

TEST(SkinUnlockRenderTest, TheNewSkinStandsInFrontOfTheBackdrop) {
    constexpr int Width = 540, Height = 960;
    OffscreenView view;
    std::string error;
    if (!view.Open(Width, Height, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    SaveTest::TempDir data;
    Options options;
    options.dataDir = data.Path().string();
    Program run(options);
    run.App().SetScreenSize({Width, Height});
    run.OpenFirstScene();
    run.Frame();
    Zumbra::SaveData::SetSkinGauge(1);
    run.GetRuntime().Scenes().LoadScene("SkinUnlock");
    Zumbra::UI::SkinUnlockSceneConductor* scene = nullptr;
    ASSERT_TRUE(run.FramesUntil([&] {
        scene = run.GetRuntime().Scenes().FindObjectOfType<Zumbra::UI::SkinUnlockSceneConductor>();
        return scene != nullptr;
    }, 60));
    run.Frame();
    scene->GetSkin();  // the bat, brown, on the violet backdrop
    run.Frame();
    view.Render();
    std::vector<std::uint8_t> pixels;
    view.Read(pixels);
    auto redder = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4;
        return static_cast<int>(pixels[i]) - static_cast<int>(pixels[i + 2]);
    };
    EXPECT_LT(redder(Width / 2, 20), 0) << "the backdrop's top is violet";
    const glm::vec3 stand = scene->m_MgrUnlock->GetTransform().Position();
    const glm::vec4 clip = view.LastView().viewProjection * glm::vec4(stand, 1);
    const int cx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * Width);
    const int cy = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * Height);
    int brown = 0;
    for (int y = cy - 60; y <= cy + 60; y += 4)
        for (int x = cx - 100; x <= cx + 100; x += 4)
            if (x >= 0 && x < Width && y >= 0 && y < Height && redder(x, y) > 30) ++brown;
    EXPECT_GT(brown, 20) << "the bat shows round its stand at " << cx << ", " << cy;
}
