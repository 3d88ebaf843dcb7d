// Startup: the application's start-up hooks, run once before any scene, in the order the game
// relies on (saves first, so that every later hook reads saved values; the service kit last, because
// it reports initialised to everyone who registered before it).
// Not the runners: they call this after the Runtime and the data directory are set up. What the
// hooks set up belongs to that Runtime and ends with it, so another run starts afresh.
#pragma once

#include "kit/KitSettings.h"

namespace Swarm::App {

void RunStartupHooks(const Vantrel::TovikKit::KitSettings& kit);

}  // namespace Swarm::App
