// `swarm --screenshot`: a PNG of the size asked for, played in a temporary save that leaves the
// player's own saves alone; a file that cannot be written is refused before anything runs. Skipped
// when no offscreen GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Screenshot.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

TEST(ScreenshotTest, WritesAPictureFromATemporarySaveAndRefusesAPathItCannotWrite) {
    SaveTest::TempDir dir;
    Options o;
    o.dataDir = (dir.Path() / "player").string();  // the player's saves: never made
    o.screenshot = (dir.Path() / "shot.png").string();
    o.level = 3;
    o.frames = 30;
    o.framesGiven = true;
    o.width = 96;
    o.height = 160;
    std::ostringstream out, err;
    {
        OffscreenView probe;
        std::string error;
        if (!probe.Open(16, 16, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    }
    ASSERT_EQ(RunScreenshot(o, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("level 3"), std::string::npos) << out.str();
    std::ifstream png(o.screenshot, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(png) << "no picture written";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    const auto big = [&header](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(big(16), 96);
    EXPECT_EQ(big(20), 160);
    EXPECT_FALSE(std::filesystem::exists(o.dataDir));

    for (const std::filesystem::path& bad : {dir.Path() / "missing" / "shot.png", dir.Path()}) {
        o.screenshot = bad.string();
        std::ostringstream quiet, complaint;
        EXPECT_EQ(RunScreenshot(o, quiet, complaint), 2) << bad;
        EXPECT_NE(complaint.str().find("cannot write the screenshot"), std::string::npos) << complaint.str();
    }
}

// A scene picture: the wardrobe on the page asked for, and a page it does not have refused with a
// message (nothing written).
TEST(ScreenshotTest, PicturesTheWardrobesPageAndRefusesAPageItHasNot) {
    SaveTest::TempDir dir;
    {
        OffscreenView probe;
        std::string error;
        if (!probe.Open(16, 16, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    }
    Options o;
    o.dataDir = (dir.Path() / "player").string();
    o.screenshot = (dir.Path() / "wardrobe.png").string();
    o.scene = "SkinSelect";
    o.page = 2;
    o.frames = 20;
    o.framesGiven = true;
    o.width = 90;
    o.height = 160;
    std::ostringstream out, err;
    ASSERT_EQ(RunScreenshot(o, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("scene SkinSelect"), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::exists(o.screenshot));
    EXPECT_FALSE(std::filesystem::exists(o.dataDir));

    o.screenshot = (dir.Path() / "none.png").string();
    o.page = 9;
    std::ostringstream quiet, complaint;
    EXPECT_EQ(RunScreenshot(o, quiet, complaint), 1);
    EXPECT_NE(complaint.str().find("has no page 9"), std::string::npos) << complaint.str();
    EXPECT_FALSE(std::filesystem::exists(o.screenshot));
}
