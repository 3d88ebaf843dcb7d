// WindowRunner: `swarm`, the game in a window: the largest portrait window that fits the screen the
// first time, then where and as large as the player left it (remembered in the data directory);
// resizable, F11 for full screen, the game's icon, game controllers (their rumble too); with --bot
// the bot plays until the player acts (attract mode); drawn with OpenGL 3.3 core at the application's target frame rate (a limiter that sleeps)
// or with vertical sync when the game asks for it. Minimising or losing focus pauses the game (the
// pause notice flushes the saves) and the loop then sleeps on window events, running no frames;
// closing the window, SIGINT and SIGTERM quit cleanly with the quit notice. Sound goes to SDL2_mixer
// (with no audio device, one log line and the game plays silent). Without a display it
// says so in one line and points to the headless run and the screenshot. Not the frame order
// (Runtime::Tick) and not the drawing (Renderer). Main thread only.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/WindowGeometry.h"

namespace Swarm::App {

// The remembered window's geometry, in the data directory; the window's icon, in the content folder.
inline constexpr const char* WindowGeometryFile = "window.json";
inline constexpr const char* WindowIconFile = "Icon/swarm-256.png";

// Where the first window opens: at --size if given (centred on the first display), else where it
// was last (placed on the displays of now), else the largest portrait window that fits the first
// display's usable area. Without any display known, --size (or its default) at the origin.
Engine::Platform::WindowRect FirstWindowRect(const Options& options,
                                             const std::optional<Engine::Platform::WindowRect>& remembered,
                                             const std::vector<Engine::Platform::WindowRect>& usableAreas);

// 0 after a clean quit; 1 when there is no display or no OpenGL 3.3 (one line on `err`).
int RunWindow(const Options& options, std::ostream& out, std::ostream& err);

// The one line printed when no window can be opened, for `reason` (no display, no GL 3.3).
std::string NoWindowMessage(const std::string& reason);

}  // namespace Swarm::App
