#pragma once
#include <vector>

#include "HostTypes.h"

class IPMStream;
class IXferBytes;

namespace StreamUtil
{
// Streams over memory, each with one reference for the caller.
// A read stream over a copy of the bytes.
HOST_API IPMStream* CreatePointerStreamRead(const void* bytes, size_t length);
// A write stream whose bytes are appended to the caller's vector (which must outlive it).
HOST_API IPMStream* CreateVectorStreamWrite(std::vector<uint8>* bytes);
// A write stream into the transfer bytes (which must outlive it); nil for nil bytes. The two
// flags are the host's (0 and 1 are passed). Closing flushes the bytes.
HOST_API IPMStream* CreateMemoryStreamWrite(IXferBytes* bytes, int32 ownership, int32 flags);
} // namespace StreamUtil
