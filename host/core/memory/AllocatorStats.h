#pragma once
#include "HostTypes.h"

// What the host allocator has handed out: for tests and benchmarks, which count blocks
// and copies. Not part of the SDK surface.
namespace HostAllocatorStats
{
HOST_API int64 LiveBlocks();
HOST_API uint64 Allocations();
HOST_API uint64 Reallocations();
} // namespace HostAllocatorStats
