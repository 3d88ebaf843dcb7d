// Counts heap allocations made through operator new in the benchmark program, so that a benchmark
// can report how many a steady-state frame makes (the goal is none). Not thread-aware beyond an
// atomic counter; the game is single-threaded.
#pragma once

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

// Allocations between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

}  // namespace Bench
