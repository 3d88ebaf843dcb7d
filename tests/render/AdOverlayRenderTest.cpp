// The desktop advert drawn over a level, offscreen: once an advert plays, its sheet covers the
// whole picture (no part of the world shows through at the edges) and the advert's card, countdown
// and close button are drawn on it. Skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <vector>

#include "app/Program.h"
#include "app/Screenshot.h"
#include "services/AdManager.h"
#include "tests/core/save/SaveTestSupport.h"
#include "ui/AdOverlay.h"

using namespace Swarm::App;

namespace {

constexpr int Width = 540, Height = 960;

template <class T>
T* FindActive() {
    return Engine::Runtime::Current().Scenes().FindObjectOfType<T>();
}

}  // namespace

TEST(AdOverlayRenderTest, ThePlayingAdvertCoversTheGame) {
    OffscreenView view;
    std::string error;
    if (!view.Open(Width, Height, error, 0)) GTEST_SKIP() << "no offscreen GL context: " << error;
    SaveTest::TempDir dir;
    Options options;
    options.dataDir = dir.Path().string();
    Program run(options);
    run.App().SetScreenSize({Width, Height});
    run.OpenFirstScene();
    ASSERT_TRUE(run.FramesUntil([] { return Zumbra::AdManager::IsRewardedAdReady(); }, 60 * 10));
    Zumbra::AdManager::ShowRewardedAd(1, "coin_multiplication", nullptr);
    ASSERT_TRUE(run.FramesUntil(
        [] {
            const Zumbra::UI::AdOverlay* overlay = FindActive<Zumbra::UI::AdOverlay>();
            return overlay && overlay->IsShowing();
        },
        10));
    view.Render();
    std::vector<std::uint8_t> pixels;
    view.Read(pixels);
    auto at = [&pixels](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4;
        return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    // The sheet at the edges: dark, whatever the world behind.
    for (auto [x, y] : {std::pair{2, 480}, {537, 600}, {270, 957}, {40, 300}})
        for (int channel : at(x, y))
            EXPECT_LT(channel, 40) << x << ", " << y;
    // The advert's bright card in the middle, and the gold of its coins somewhere on it.
    const std::vector<int> card = at(270, 700);
    EXPECT_GT(card[0] + card[1] + card[2], 400) << "the card is bright";
    int gold = 0;
    for (int y = 200; y < 800; y += 4)
        for (int x = 60; x < 480; x += 4) {
            const std::vector<int> c = at(x, y);
            if (c[0] > 200 && c[1] > 150 && c[2] < 120) ++gold;
        }
    EXPECT_GT(gold, 100) << "coins on the card";
}
