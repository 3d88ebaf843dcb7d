// HeadlessRunner: the game with no window, from the loading scene on, at exactly 1/60 s per frame,
// as fast as the machine allows. Not the bot: nobody touches the screen, so the game waits on the
// title; it only runs frames and reports. SIGINT and SIGTERM end it cleanly (Program).
#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

namespace Swarm::App {

struct HeadlessReport {
    long long frames = 0;
    double seconds = 0;  // game time simulated
    bool interrupted = false;
    std::string saveError;  // why the flush at the end failed; empty when the saves are on disk
};

HeadlessReport RunHeadless(const Options& options, std::ostream& out);

}  // namespace Swarm::App
