// Program's signals: SIGINT or SIGTERM during a run is a quit request the frame loop sees (and the
// run counts as interrupted), never the end of the process; the handlers in place before the run are
// back after it. A pause asked on the command line and the quit leave the week's reminders. The
// default data folder and the move of an older one.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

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

// --pause-at-frame: the game goes to the background after that frame and comes back before the
// next; the reminders are written at the pause, cleared at the return and written again at quit.
TEST(ProgramTest, APauseOnTheCommandLineAndTheQuitKeepTheWeeksReminders) {
    SaveTest::TempDir dir;
    Options options;
    options.dataDir = dir.Path().string();
    options.pauseAtFrame = 5;
    const auto reminders = [&] {
        std::ifstream in(dir.Path() / "notifications.json");
        return nlohmann::json::parse(in)["notifications"].size();
    };
    Program program(options);
    program.OpenFirstScene();
    for (int i = 0; i < 5; ++i) program.Frame();
    EXPECT_TRUE(program.App().IsPaused());
    EXPECT_EQ(reminders(), 7u) << "a fresh save's first start is now";
    program.Frame();
    EXPECT_FALSE(program.App().IsPaused());
    EXPECT_EQ(reminders(), 0u);
    program.Quit();
    EXPECT_EQ(reminders(), 7u);
}

// Without --data-dir the saves live in $XDG_DATA_HOME/swarm; a "Swarm" folder of older builds moves
// there on the first start, and one that would overwrite saves already there stays where it is.
TEST(ProgramTest, TheSavesLiveInTheLowerCaseXdgFolderAndAnOlderFolderMovesThere) {
    SaveTest::TempDir xdg;
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string previous = before ? before : "";
    ::setenv("XDG_DATA_HOME", xdg.Path().c_str(), 1);
    std::filesystem::create_directories(xdg.Path() / "Swarm");
    std::ofstream(xdg.Path() / "Swarm" / "older.txt") << "kept";
    {
        Program program{Options{}, Program::Start::Saves};
        EXPECT_EQ(program.App().PersistentDataPath(), xdg.Path() / "swarm");
    }
    EXPECT_TRUE(std::filesystem::exists(xdg.Path() / "swarm" / "older.txt"));
    EXPECT_FALSE(std::filesystem::exists(xdg.Path() / "Swarm"));

    std::filesystem::create_directories(xdg.Path() / "Swarm");
    { Program again{Options{}, Program::Start::Saves}; }
    EXPECT_TRUE(std::filesystem::exists(xdg.Path() / "Swarm")) << "the saves in swarm/ are not replaced";
    EXPECT_TRUE(std::filesystem::exists(xdg.Path() / "swarm" / "older.txt"));
    if (before)
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
