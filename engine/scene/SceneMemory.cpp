// SceneMemory: size classes of 16 bytes, each a free list carved from slabs.
#include "engine/scene/SceneMemory.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SWARM_SCENE_MEMORY_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SWARM_SCENE_MEMORY_HEAP 1
#endif
#endif

namespace Engine::SceneMemory {

namespace {

constexpr std::size_t Step = 16;        // the size classes' step, and every block's alignment
constexpr std::size_t Largest = 1024;   // larger sizes go to the general heap
constexpr std::size_t SlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data with no destructor, so it needs no guard on each use and outlives every object freed
// during the program's exit. Each slab's first block links to the slab before it, so every slab
// stays reachable for the life of the process.
struct Lists {
    std::array<FreeBlock*, Largest / Step> free{};
    FreeBlock* slabs = nullptr;  // the newest slab; its first block holds the one before
    char* cursor = nullptr;      // the unused end of the newest slab
    std::size_t left = 0;
    std::size_t made = 0;
    void* Carve(std::size_t bytes) {
        if (left < bytes) {
            // The tail of the old slab stays unused: under one block of the largest class.
            auto* slab = static_cast<FreeBlock*>(::operator new(SlabBytes));
            slab->next = slabs;
            slabs = slab;
            cursor = reinterpret_cast<char*>(slab) + Step;
            left = SlabBytes - Step;
        }
        void* block = cursor;
        cursor += bytes;
        left -= bytes;
        ++made;
        return block;
    }
};

constinit Lists sceneMemoryLists{};
Lists& TheLists() { return sceneMemoryLists; }

}  // namespace

void* Allocate(std::size_t size) {
#ifndef SWARM_SCENE_MEMORY_HEAP
    if (size > 0 && size <= Largest) {
        Lists& lists = TheLists();
        const std::size_t cls = (size - 1) / Step;
        if (FreeBlock* block = lists.free[cls]) {
            lists.free[cls] = block->next;
            return block;
        }
        return lists.Carve((cls + 1) * Step);
    }
#endif
    return ::operator new(size);
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
#ifndef SWARM_SCENE_MEMORY_HEAP
    if (size > 0 && size <= Largest) {
        Lists& lists = TheLists();
        const std::size_t cls = (size - 1) / Step;
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = lists.free[cls];
        lists.free[cls] = freed;
        return;
    }
#endif
    (void)size;
    ::operator delete(block);
}

std::size_t BlocksMade() { return TheLists().made; }

}  // namespace Engine::SceneMemory
