// The window's run as a script times it: `--frames N` ends it by itself after N frames (a clean
// quit), and it logs when its first frame and the title were shown. On SDL's
// offscreen driver, asked for as a player would (SDL_VIDEODRIVER); skipped when none can be made.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/WindowRunner.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

namespace {

// Sets an environment variable for one scope and puts back what was there.
class ScopedWindowEnv {
public:
    ScopedWindowEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = ::getenv(name)) _old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedWindowEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(WindowRunnerTest, FramesEndTheRunAfterTheFirstFrameAndTheTitleAreLogged) {
    SaveTest::TempDir data;
    ScopedWindowEnv driver("SDL_VIDEODRIVER", "offscreen");
    const spdlog::level::level_enum level = spdlog::default_logger()->level();
    spdlog::default_logger()->set_level(spdlog::level::info);
    SaveTest::LogCapture log;
    Options options;
    options.frames = 3;
    options.framesGiven = true;
    options.dataDir = data.Path().string();
    std::ostringstream out, err;
    const int code = RunWindow(options, out, err);
    spdlog::default_logger()->set_level(level);
    if (code == 1) GTEST_SKIP() << "no window: " << err.str();
    EXPECT_EQ(code, 0) << err.str();

    int first = -1, title = -1, index = 0;
    for (const std::string& line : log.Lines()) {
        if (line.starts_with("Window: first frame after ") && line.ends_with(" ms of processor time)")) first = index;
        if (line.starts_with("Window: title after ")) title = index;
        ++index;
    }
    EXPECT_GE(first, 0) << log.Text();
    EXPECT_GT(title, first) << "the first frame comes before the title: " << log.Text();
}

}  // namespace
