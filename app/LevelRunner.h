// LevelRunner: `swarm --headless --levels N`: opens the game on the loading scene and plays N levels
// from the saved progress through the real frame loop and the real screens, with a bot at the pointer
// (it taps the title, and presses Next, Skip or Retry after each level); reports each level and a
// summary, and flushes the saves at the end so that the next run goes on from there. Not the window:
// 1/60 s per frame, as fast as possible.
#pragma once

#include <iosfwd>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelReport.h"

namespace Swarm::App {

// Longest a level may take before the runner gives it up as failed (frames of 1/60 s).
inline constexpr std::int64_t MaxFramesPerLevel = 60 * 240;

std::vector<LevelRecord> RunLevels(const Options& options, std::ostream& out);

}  // namespace Swarm::App
