// The window runner's pure parts: where the first window opens (asked size, remembered place,
// fitted), and the game's vibrations as controller rumbles (durations, strength, timing).
#include <gtest/gtest.h>

#include "app/ControllerRumble.h"
#include "app/WindowRunner.h"

namespace {

using Engine::Platform::WindowRect;
using Swarm::App::RumbleSegment;

TEST(WindowRunnerPartsTest, TheFirstWindowIsTheAskedTheRememberedOrTheFittedOne) {
    const std::vector<WindowRect> laptop = {{0, 0, 1366, 768}};
    Swarm::App::Options options;
    // Nothing remembered: fitted, wholly on screen (the old default opened at y = -96 here).
    const WindowRect fitted = Swarm::App::FirstWindowRect(options, std::nullopt, laptop);
    EXPECT_EQ(fitted, Engine::Platform::FitPortrait(laptop.front()));
    // Remembered: where it was, kept on screen.
    EXPECT_EQ(Swarm::App::FirstWindowRect(options, WindowRect{10, 20, 300, 600}, laptop), (WindowRect{10, 20, 300, 600}));
    EXPECT_EQ(Swarm::App::FirstWindowRect(options, WindowRect{9000, 20, 300, 600}, laptop), fitted)
        << "on a display that is gone";
    // --size wins over the remembered one, centred, and still kept on screen.
    options.sizeGiven = true;
    options.width = 540, options.height = 960;
    EXPECT_EQ(Swarm::App::FirstWindowRect(options, WindowRect{10, 20, 300, 600}, laptop),
              (WindowRect{413, 0, 540, 768}));
    // No display known (SDL could not say): the asked size as it is.
    EXPECT_EQ(Swarm::App::FirstWindowRect(options, std::nullopt, {}), (WindowRect{0, 0, 540, 960}));
}

TEST(WindowRunnerPartsTest, VibrationsBecomeRumblesOfTheirDurationsAndStrength) {
    using V = Desktop::Vibrator::Vibration;
    const float dflt = Swarm::App::DefaultRumbleStrength;
    const struct {
        const char* what;
        V vibration;
        std::vector<RumbleSegment> plan;
    } cases[] = {
        {"a pulse at full amplitude", V{{40}, false, 255, -1, false, 0}, {{0, 40, 1}}},
        {"a pulse of the default amplitude", V{{25}, false, -1, -1, true, 0}, {{0, 25, dflt}}},
        {"a pattern: off, on, off, on", V{{0, 30, 50, 60}, true, -1, -1, false, 0}, {{0, 30, dflt}, {80, 60, dflt}}},
        {"a repeating pattern plays once", V{{10, 20}, true, -1, 0, false, 0}, {{10, 20, dflt}}},
        {"an endless pulse is cut short", V{{1'000'000}, false, 128, -1, false, 0},
         {{0, Swarm::App::LongestRumbleMs, 128.0f / 255}}},
        {"nothing to play", V{{}, false, -1, -1, false, 0}, {}},
        {"negative times count as none", V{{-5, -10, 0, 15}, true, -1, -1, false, 0}, {{0, 15, dflt}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Swarm::App::RumblePlan(c.vibration), c.plan) << c.what;

    Swarm::App::RumblePlayer player;
    player.Add(V{{0, 30, 50, 60}, true, -1, -1, false, 0}, 1000);
    player.Add(V{{20}, false, 255, -1, false, 0}, 1050);
    EXPECT_EQ(player.Due(1000), (std::vector<RumbleSegment>{{1000, 30, dflt}}));
    EXPECT_TRUE(player.Due(1040).empty());
    EXPECT_EQ(player.Due(2000), (std::vector<RumbleSegment>{{1050, 20, 1}, {1080, 60, dflt}})) << "in time order";
    EXPECT_TRUE(player.Empty());
}

}  // namespace
