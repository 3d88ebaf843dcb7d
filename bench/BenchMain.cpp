// The benchmarks' main: Google Benchmark's, after pointing the content at the folder the program
// built from this tree would read (the source tree's).
#include <benchmark/benchmark.h>

#include "app/ContentFolder.h"
#include "engine/assets/Resources.h"

int main(int argc, char** argv) {
    Engine::Resources::SetContentRoot(Swarm::App::FindContentFolder("").dir);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
