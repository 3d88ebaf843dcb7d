// Where the window goes: the largest portrait window that fits a usable area with a margin, the
// remembered geometry's text read back safely, and its placement on the displays there are now.
#include <gtest/gtest.h>

#include "engine/platform/WindowGeometry.h"

namespace {

using Engine::Platform::FitPortrait;
using Engine::Platform::ParseWindowGeometry;
using Engine::Platform::PlaceRemembered;
using Engine::Platform::WindowRect;

bool Inside(const WindowRect& r, const WindowRect& area) {
    return r.x >= area.x && r.y >= area.y && r.x + r.width <= area.x + area.width &&
           r.y + r.height <= area.y + area.height;
}

TEST(WindowGeometryTest, TheFirstWindowIsTheLargestPortraitThatFitsWithAMargin) {
    const WindowRect areas[] = {
        {0, 0, 1366, 768},      // a laptop: the old 540 x 960 window did not fit
        {0, 27, 1920, 1053},    // a panel at the top
        {1920, 0, 2560, 1440},  // a second display to the right
        {0, 0, 600, 2400},      // a tall narrow display: the width is the limit
    };
    for (const WindowRect& area : areas) {
        const WindowRect r = FitPortrait(area);
        const int margin = Engine::Platform::WindowMargin(area);
        EXPECT_TRUE(Inside(r, {area.x + margin, area.y + margin, area.width - 2 * margin, area.height - 2 * margin}))
            << area.width << "x" << area.height;
        EXPECT_NEAR(static_cast<double>(r.width) / r.height, 9.0 / 16, 0.01) << area.width << "x" << area.height;
        // Largest: one side meets the margin (within rounding).
        EXPECT_TRUE(r.height >= area.height - 2 * margin - 1 || r.width >= area.width - 2 * margin - 1);
        EXPECT_NEAR(r.x + r.width / 2, area.x + area.width / 2, 1) << "centred";
    }
    const WindowRect laptop = FitPortrait({0, 0, 1366, 768});
    EXPECT_GE(laptop.y, 24) << "room for a title bar above";
    // A display smaller than a playable window: the smallest window, centred where it fits and at
    // the area's top where it does not.
    const WindowRect tiny = FitPortrait({10, 20, 200, 300});
    EXPECT_EQ(tiny, (WindowRect{20, 20, Engine::Platform::MinWindowWidth, Engine::Platform::MinWindowHeight}));
}

TEST(WindowGeometryTest, TheRememberedGeometryReadsBackOnlyWhenWhole) {
    const WindowRect r{120, -30, 400, 710};
    EXPECT_EQ(ParseWindowGeometry(Engine::Platform::FormatWindowGeometry(r)), r);
    EXPECT_EQ(ParseWindowGeometry(R"({"height": 700, "width": 394, "y": 5, "x": 9, "extra": true})"),
              (WindowRect{9, 5, 394, 700}));
    for (const char* damaged : {
             "",
             "{",
             "[1, 2, 3, 4]",
             R"({"x": 1, "y": 2, "width": 400})",                       // a key missing
             R"({"x": 1, "y": 2, "width": "400", "height": 700})",      // a string
             R"({"x": 1.5, "y": 2, "width": 400, "height": 700})",      // not whole
             R"({"x": 1, "y": 2, "width": 400, "height": 1e12})",       // no screen's size
             R"({"x": 1, "y": 2, "width": 99999999999, "height": 700})",
             R"({"x": 1, "y": 2, "width": 0, "height": -700})",         // no window
             R"({"x": 1, "y": 2, "width": 40, "height": 70})",          // below the smallest
             "\xff\xfe garbage",
         })
        EXPECT_EQ(ParseWindowGeometry(damaged), std::nullopt) << damaged;
}

TEST(WindowGeometryTest, TheRememberedWindowIsPutWhollyOnADisplayOfNow) {
    const std::vector<WindowRect> two = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    // Where it was, when that is still on screen.
    EXPECT_EQ(PlaceRemembered({100, 50, 400, 700}, two), (WindowRect{100, 50, 400, 700}));
    // Its centre on the second display: moved in there, not onto the first.
    EXPECT_EQ(PlaceRemembered({3000, 500, 500, 800}, two), (WindowRect{2786, 280, 500, 800}));
    // Left from a larger screen: shrunk to the display and moved onto it (the old y = -96).
    EXPECT_EQ(PlaceRemembered({413, -96, 540, 960}, {{0, 0, 1366, 768}}), (WindowRect{413, 0, 540, 768}));
    // On a display that is gone: nothing to restore, so the window opens fitted.
    EXPECT_EQ(PlaceRemembered({5000, 5000, 400, 700}, {{0, 0, 1366, 768}}), std::nullopt);
    EXPECT_EQ(PlaceRemembered({0, 0, 400, 700}, {}), std::nullopt);
}

}  // namespace
