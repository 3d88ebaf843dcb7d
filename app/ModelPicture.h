// ModelPicture: `swarm --render-model Skins/Bat --out bat.png [--size WxH] [--silhouette]`: one
// model of the content, alone, drawn offscreen with the game's renderer: posed in its "Fly" state at
// a fixed moment, seen from a fixed camera in front of it, to its right and a little above, framed to
// fit, on a transparent background. With --silhouette every part is one dark colour (the unfilled
// gauge picture). What scripts/make-skin-icons.py makes the skins' icons with, so the pictures and
// the models never disagree. Reads no saves. Main thread only.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Swarm::App {

// 0 on success (one line on `out`); 2 for a path that cannot be written or an address with no
// model; 1 when no offscreen context can be made or the file cannot be written (one line on `err`).
int RunModelPicture(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Swarm::App
