// Counts the GL draw calls the benchmark program makes, whoever makes them (the meshes, the sky, the
// particles, the labels, the UI): libepoxy calls GL through global function pointers, and Install
// puts counting ones in their place. Bench code only; main thread, GL context current.
#pragma once

#include <cstdint>

namespace Bench {

// From the first call on, every glDraw* goes through the counter.
void InstallGlDrawCounter();
std::uint64_t GlDrawCount();

}  // namespace Bench
