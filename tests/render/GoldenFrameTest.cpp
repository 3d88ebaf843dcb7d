// A fixed frame of level 1 (the greedy bot's run four seconds in: the swarm, gates, shadows, glass,
// the sky and the HUD), drawn by the screenshot tool small and multisampled as the window is, and
// compared with the picture stored in tests/data: any change to what the renderer draws shows here.
// A change made on purpose is blessed with scripts/bless-golden-frame (it runs this test with
// SWARM_BLESS=1, which writes the new picture instead of comparing). Skipped when no GL context can
// be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "engine/render/gl/PngFile.h"
#include "engine/render/gl/SpriteTextures.h"
#include "tests/core/save/SaveTestSupport.h"

namespace {

constexpr int GoldenWidth = 180, GoldenHeight = 320;
// A channel may stray this far from the stored picture (drivers round a blend differently), and
// this share of the pixels further (the odd edge that multisampling resolves otherwise).
constexpr int ChannelTolerance = 2;
constexpr double StrayShare = 0.001;

std::filesystem::path StoredFrame() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "golden-level1.png";
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
};

bool LoadPicture(const std::filesystem::path& file, Picture& p, std::string& why) {
    return Engine::Gfx::SpriteTextures::Decode(file.string(), p.rgba, p.width, p.height, why);
}

}  // namespace

TEST(GoldenFrameTest, LevelOneDrawsAsTheStoredPicture) {
    SaveTest::TempDir dir;
    Swarm::App::Options o;
    o.screenshot = (dir.Path() / "frame.png").string();
    o.level = 1;
    o.frames = 240;
    o.framesGiven = true;
    o.width = GoldenWidth;
    o.height = GoldenHeight;
    std::ostringstream out, err;
    const int status = Swarm::App::RunScreenshot(o, out, err);
    if (status != 0 && err.str().find("cannot render offscreen") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL context: " << err.str();
    ASSERT_EQ(status, 0) << err.str();
    Picture drawn, stored;
    std::string why;
    ASSERT_TRUE(LoadPicture(o.screenshot, drawn, why)) << why;

    if (const char* bless = std::getenv("SWARM_BLESS"); bless && std::string(bless) == "1") {
        std::filesystem::copy_file(o.screenshot, StoredFrame(), std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "blessed " << StoredFrame().string();
    }
    ASSERT_TRUE(LoadPicture(StoredFrame(), stored, why)) << why << ": run scripts/bless-golden-frame";
    ASSERT_EQ(stored.width, drawn.width);
    ASSERT_EQ(stored.height, drawn.height);

    int strays = 0, worst = 0;
    std::vector<std::uint8_t> difference(drawn.rgba.size(), 255);
    for (std::size_t i = 0; i < drawn.rgba.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int{drawn.rgba[i + c]} - int{stored.rgba[i + c]}));
        worst = std::max(worst, most);
        strays += most > ChannelTolerance ? 1 : 0;
        for (std::size_t c = 0; c < 3; ++c)
            difference[i + c] = static_cast<std::uint8_t>(std::min(255, most * 8));
    }
    const int allowed = static_cast<int>(StrayShare * GoldenWidth * GoldenHeight);
    if (strays > allowed) {
        // The picture drawn and where it differs, kept for a look.
        const auto keep = std::filesystem::temp_directory_path() / "swarm-golden";
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(o.screenshot, keep / "drawn.png", std::filesystem::copy_options::overwrite_existing);
        Engine::Gfx::WritePng(keep / "difference.png", GoldenWidth, GoldenHeight, difference, why);
        ADD_FAILURE() << strays << " pixels (" << allowed << " allowed) differ by more than " << ChannelTolerance
                      << " from " << StoredFrame().string() << ", at most by " << worst << "; see " << keep.string()
                      << " (scripts/bless-golden-frame if the change is meant)";
    }
}
