#pragma once
#include <vector>

#include "HostTypes.h"

class IPMStream;

namespace StreamUtil
{
// Streams over memory, each with one reference for the caller.
// A read stream over a copy of the bytes.
HOST_API IPMStream* CreatePointerStreamRead(const void* bytes, size_t length);
// A write stream whose bytes are appended to the caller's vector (which must outlive it).
HOST_API IPMStream* CreateVectorStreamWrite(std::vector<uint8>* bytes);
} // namespace StreamUtil
