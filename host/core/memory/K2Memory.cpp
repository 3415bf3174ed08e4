/*
 * Wraps malloc, realloc and free with counters and a switch that makes requests fail on demand.
 * Both allocating calls ask Refuses first and count only what succeeded. Relaxed atomics keep each
 * counter exact, but two read one after the other may not match.
 */
#include "K2Memory.h"

#include <atomic>
#include <cstdlib>

#include "memory/AllocatorStats.h"

namespace
{
std::atomic<int64> gLiveBlocks{0};
std::atomic<uint64> gAllocations{0};
std::atomic<uint64> gReallocations{0};
// Allocations left before the allocator refuses; negative: no refusal.
std::atomic<int64> gSuccessesLeft{-1};

// Uses up one success per call: set to 2, two calls return false and the third finds 0 and returns
// true. A failed exchange reloads left; a negative value skips the loop.
bool Refuses()
{
    int64 left = gSuccessesLeft.load(std::memory_order_relaxed);
    while (left > 0 && !gSuccessesLeft.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
    {
    }
    return left == 0;
}
} // namespace

namespace K2Memory
{
void* Allocate(size_t size)
{
    if (Refuses())
        return nullptr;
    // Zero is raised to 1 because malloc(0) may return null, which would read as a failure.
    void* block = std::malloc(size ? size : 1);
    if (block)
    {
        gLiveBlocks.fetch_add(1, std::memory_order_relaxed);
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

void* Reallocate(void* block, size_t size)
{
    if (!block)
        return Allocate(size);
    if (Refuses())
        return nullptr;
    // On failure the old block stays valid and still belongs to the caller. The live count does
    // not change either way, since one block replaces one.
    void* moved = std::realloc(block, size ? size : 1);
    if (moved)
        gReallocations.fetch_add(1, std::memory_order_relaxed);
    return moved;
}

void Free(void* block)
{
    if (!block)
        return;
    gLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}
} // namespace K2Memory

namespace HostAllocatorStats
{
int64 LiveBlocks()
{
    return gLiveBlocks.load(std::memory_order_relaxed);
}
uint64 Allocations()
{
    return gAllocations.load(std::memory_order_relaxed);
}
uint64 Reallocations()
{
    return gReallocations.load(std::memory_order_relaxed);
}
void FailAllocationsAfter(int64 successes)
{
    gSuccessesLeft.store(successes < 0 ? -1 : successes, std::memory_order_relaxed);
}
} // namespace HostAllocatorStats
