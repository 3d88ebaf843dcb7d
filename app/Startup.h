// Startup: the application's start-up hooks, run once before any scene, in the order the game
// relies on (saves first, so that every later hook reads saved values; the service kit last, because
// it reports initialised to everyone who registered before it).
// Not the runners: they call this after the Runtime and the data directory are set up.
#pragma once

#include "kit/KitSettings.h"

namespace Swarm::App {

void RunStartupHooks(const Vantrel::TovikKit::KitSettings& kit);

// Ends what the hooks left process-wide (service kit, sinks, haptics, tuning values, run state), so
// that another run can start in the same process (tests). Call it while the run's Runtime still
// lives, or after it has ended. The save store is closed on its own (DataSerializer::Close).
void ResetProcessState();

}  // namespace Swarm::App
