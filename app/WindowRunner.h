// WindowRunner: `swarm`, the game in a window: 540 x 960 points, portrait, resizable, F11 for full
// screen, drawn with OpenGL 3.3 core at the application's target frame rate (a limiter that sleeps)
// or with vertical sync when the game asks for it. Minimising or losing focus pauses the game (the
// pause notice flushes the saves) and the loop then sleeps on window events, running no frames;
// closing the window, SIGINT and SIGTERM quit cleanly with the quit notice. Sound goes to SDL2_mixer
// (with no audio device, one log line and the game plays silent). Without a display it
// says so in one line and points to the headless run and the screenshot. Not the frame order
// (Runtime::Tick) and not the drawing (Renderer). Main thread only.
#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

namespace Swarm::App {

// 0 after a clean quit; 1 when there is no display or no OpenGL 3.3 (one line on `err`).
int RunWindow(const Options& options, std::ostream& out, std::ostream& err);

// The one line printed when no window can be opened, for `reason` (no display, no GL 3.3).
std::string NoWindowMessage(const std::string& reason);

}  // namespace Swarm::App
