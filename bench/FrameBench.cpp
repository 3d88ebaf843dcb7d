// Benchmarks of one frame of the loop.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
