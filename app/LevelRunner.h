// LevelRunner: `swarm --headless --levels N`: opens the game on the loading scene and plays N levels
// from the saved progress through the real frame loop and the real screens, with a bot at the pointer
// (it taps the title, and presses Next, Skip or Retry after each level); reports each level and a
// summary. Each level's progress is flushed before its row is printed, and the saves again at the
// end, so that the next run (or one after a kill) goes on from there. Not the window:
// 1/60 s per frame, as fast as possible.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelReport.h"

namespace Swarm::App {

// Longest a level may take before the runner gives it up as failed (frames of 1/60 s).
inline constexpr std::int64_t MaxFramesPerLevel = 60 * 240;

struct LevelRun {
    std::vector<LevelRecord> records;
    std::string saveError;  // why the last flush failed; empty when the progress is on disk
    // The program's exit status: 3 when the progress could not be saved.
    int ExitCode() const { return saveError.empty() ? 0 : 3; }
};

LevelRun RunLevels(const Options& options, std::ostream& out);

}  // namespace Swarm::App
