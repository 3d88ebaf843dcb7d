// SaveCommand: `swarm save show|set|reset`, for testers and designers to look at or change saved
// progress. Not a second way of saving: `set` goes through the game's own write rules, and `show`
// reads the files without touching them (a damaged file is reported, not moved aside).
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Swarm::App {

// Returns the exit code: 0 on success, 1 on a refused key or value or a failed write, 2 when a
// `show` met a damaged file (it is printed as null).
int RunSaveCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Swarm::App
