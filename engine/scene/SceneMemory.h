// SceneMemory: where game objects and components live. A level's main scene makes and frees tens of
// thousands of them at every load (the swarm's unit clones, the stage's parts), so they come from
// free lists of blocks sized in steps of 16 bytes instead of the general heap: a block freed by one
// scene is handed to the next, and a scene's teardown does no work in the heap. Blocks are kept for
// the life of the process (as many as the most objects ever alive at once). Larger sizes, and
// every size in builds with AddressSanitizer (so that a use after free is still caught), go to the
// general heap. Not thread safe: objects and components are made and freed on the main thread.
#pragma once

#include <cstddef>
#include <vector>

namespace Engine::SceneMemory {

void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;
// Blocks of the free lists, in use or free; for tests and benchmarks.
std::size_t BlocksMade();

// For the small lists every object keeps (its components, its children).
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { Release(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};
template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace Engine::SceneMemory
