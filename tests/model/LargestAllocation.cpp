/*
 * Replaces the global operator new and delete for ordinary alignment with malloc and free, noting
 * the largest size let through and refusing sizes above a limit. Both figures are process-wide
 * atomics, so what a test sets or reads covers all threads.
 */
#include "LargestAllocation.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<size_t> gLargest{0};
std::atomic<size_t> gLimit{SIZE_MAX};

void* Allocate(size_t size)
{
    // A refused size returns before the maximum is touched, so it isn't counted.
    if (size > gLimit.load(std::memory_order_relaxed))
        return nullptr;
    size_t seen = gLargest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop also ends when another thread has stored a
    // bigger size.
    while (size > seen && !gLargest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
    {
    }
    // malloc(0) may return null, which would read as a failure.
    return std::malloc(size ? size : 1);
}
} // namespace

void ResetLargestAllocation()
{
    gLargest = 0;
}

size_t LargestAllocation()
{
    return gLargest.load();
}

FailLargerAllocations::FailLargerAllocations(size_t limit)
{
    gLimit = limit;
}

FailLargerAllocations::~FailLargerAllocations()
{
    gLimit = SIZE_MAX;
}

void* operator new(size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
