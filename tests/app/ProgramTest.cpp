// Program's signals: SIGINT or SIGTERM during a run is a quit request the frame loop sees (and the
// run counts as interrupted), never the end of the process; the handlers in place before the run are
// back after it.
#include <gtest/gtest.h>

#include <csignal>

#include "app/Program.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

namespace {
volatile std::sig_atomic_t s_outerSignals = 0;
extern "C" void OnOuterSignal(int) {
    s_outerSignals = s_outerSignals + 1;
}
}  // namespace

TEST(ProgramTest, ASignalIsAQuitRequestAndTheHandlersBeforeTheRunAreBackAfterIt) {
    SaveTest::TempDir dir;
    Options options;
    options.dataDir = dir.Path().string();
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const auto previousInt = std::signal(SIGINT, OnOuterSignal);
        const auto previousTerm = std::signal(SIGTERM, OnOuterSignal);
        s_outerSignals = 0;
        {
            Program program(options);
            program.OpenFirstScene();
            program.Frame();
            EXPECT_FALSE(program.QuitRequested());
            EXPECT_FALSE(program.Interrupted());
            std::raise(signal);
            EXPECT_TRUE(program.QuitRequested());
            EXPECT_TRUE(program.Interrupted());
            EXPECT_TRUE(program.App().QuitRequested()) << "the application hears it as a quit request";
            EXPECT_EQ(s_outerSignals, 0) << "the run's handler, not the one before it";
        }
        std::raise(signal);
        EXPECT_EQ(s_outerSignals, 1) << "the handler before the run is back";
        {
            Program next(options);
            EXPECT_FALSE(next.Interrupted()) << "a new run starts without the last one's signal";
        }
        std::signal(SIGINT, previousInt);
        std::signal(SIGTERM, previousTerm);
    }
}
