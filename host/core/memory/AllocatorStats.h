#pragma once
#include "HostTypes.h"

// What the host allocator has handed out: for tests and benchmarks, which count blocks
// and copies. Not part of the SDK surface.
namespace HostAllocatorStats
{
HOST_API int64 LiveBlocks();
HOST_API uint64 Allocations();
HOST_API uint64 Reallocations();
// Makes the allocator refuse: after that many more allocations succeed, every Allocate and
// Reallocate returns null until it is called again with a negative count (the default).
HOST_API void FailAllocationsAfter(int64 successes);
} // namespace HostAllocatorStats
