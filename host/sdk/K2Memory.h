#pragma once
#include <cstddef>

#include "HostTypes.h"

// The host allocator. Blocks from it change hands between the host and both plug-ins, so
// every one of them allocates and frees through these three calls. Compatible with the C
// run-time: a block from here may be given to code that frees with it, and the reverse.
namespace K2Memory
{
HOST_API void* Allocate(size_t size);
HOST_API void* Reallocate(void* block, size_t size);
HOST_API void Free(void* block);
} // namespace K2Memory
